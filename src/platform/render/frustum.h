// The six planes of a view volume, for testing bounding spheres and point hulls against it.
#pragma once

#include <array>
#include <span>

#include "platform/engine/math.h"

namespace platform {

class Frustum {
 public:
  explicit Frustum(const Matrix4& viewProjection);
  bool intersectsSphere(Vector3 center, float radius) const;
  // False when every point lies outside one plane: then nothing within their hull is seen.
  bool intersectsHull(std::span<const Vector3> points) const;

 private:
  std::array<Vector4, 6> planes_;  // normal towards the inside, and offset
};

}  // namespace platform
