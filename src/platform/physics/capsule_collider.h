// A capsule collider: a cylinder with half-sphere caps along one local axis.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  enum class Direction { X = 0, Y = 1, Z = 2 };

  Vector3 center() const { return center_; }
  void setCenter(Vector3 center);
  // The radius scales with the larger of the two other axes' scales.
  float radius() const { return radius_; }
  void setRadius(float radius);  // 0 or more
  // End to end, caps included; a height below twice the radius makes a sphere.
  float height() const { return height_; }
  void setHeight(float height);  // 0 or more
  Direction direction() const { return direction_; }
  void setDirection(Direction direction);

  ShapeSpec shapeSpec() const override {
    return CapsuleShapeSpec{center_, radius_, height_, static_cast<int>(direction_)};
  }

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Direction direction_ = Direction::Y;
};

}  // namespace platform
