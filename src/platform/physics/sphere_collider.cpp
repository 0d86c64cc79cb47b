// Sphere collider settings.
#include "platform/physics/sphere_collider.h"

#include <cmath>

namespace platform {

// Stores the sphere's centre and radius and reports each change through shapeChanged().
void SphereCollider::setCenter(Vector3 center) {
  center_ = center;
  shapeChanged();
}

void SphereCollider::setRadius(float radius) {
  // A radius of -2 becomes 2; NaN and infinity become 0.
  radius_ = std::isfinite(radius) ? std::abs(radius) : 0.0f;
  shapeChanged();
}

}  // namespace platform
