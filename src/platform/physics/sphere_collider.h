// A sphere collider; a non-uniform scale uses its largest axis for the radius.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(Vector3 center);
  float radius() const { return radius_; }
  void setRadius(float radius);  // 0 or more

  ShapeSpec shapeSpec() const override { return SphereShapeSpec{center_, radius_}; }

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace platform
