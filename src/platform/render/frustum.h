// The six planes of a view volume, for testing bounding spheres against it.
#pragma once

#include <array>

#include "platform/engine/math.h"

namespace platform {

class Frustum {
 public:
  explicit Frustum(const Matrix4& viewProjection);
  bool intersectsSphere(Vector3 center, float radius) const;

 private:
  std::array<Vector4, 6> planes_;  // normal towards the inside, and offset
};

}  // namespace platform
