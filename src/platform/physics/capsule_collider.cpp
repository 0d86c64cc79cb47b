// Capsule collider settings.
#include "platform/physics/capsule_collider.h"

#include <cmath>

namespace platform {

void CapsuleCollider::setCenter(Vector3 center) {
  center_ = center;
  shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = std::isfinite(radius) ? std::abs(radius) : 0.0f;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = std::isfinite(height) ? std::abs(height) : 0.0f;
  shapeChanged();
}

void CapsuleCollider::setDirection(Direction direction) {
  direction_ = direction;
  shapeChanged();
}

}  // namespace platform
