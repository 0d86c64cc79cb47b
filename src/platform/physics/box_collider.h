// A box collider: an axis-aligned box in its object's local space.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(Vector3 center);
  // Full edge lengths along the local axes, before the transform's scale.
  Vector3 size() const { return size_; }
  void setSize(Vector3 size);

  ShapeSpec shapeSpec() const override { return BoxShapeSpec{center_, size_}; }

 private:
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
};

}  // namespace platform
