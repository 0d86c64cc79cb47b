// Finding the collider behind a Bullet object.
#include "platform/physics/world_entries.h"

namespace platform::physics_detail {

const ColliderEntry* colliderAt(const btCollisionObject& object, int childIndex) {
  const auto* owner = static_cast<const WorldObject*>(object.getUserPointer());
  if (owner->kind == WorldObject::Kind::Collider) return static_cast<const ColliderEntry*>(owner);
  const auto& body = static_cast<const BodyEntry&>(*owner);
  if (childIndex >= 0 && childIndex < static_cast<int>(body.children.size())) {
    return body.children[childIndex];
  }
  return body.children.size() == 1 ? body.children.front() : nullptr;
}

}  // namespace platform::physics_detail
