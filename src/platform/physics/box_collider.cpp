// Box collider settings.
#include "platform/physics/box_collider.h"

namespace platform {

void BoxCollider::setCenter(Vector3 center) {
  center_ = center;
  shapeChanged();
}

void BoxCollider::setSize(Vector3 size) {
  size_ = size;
  shapeChanged();
}

}  // namespace platform
