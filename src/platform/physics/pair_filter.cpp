// The pairing rule between colliders, from what each Bullet object stands for.
#include "platform/physics/pair_filter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/world_entries.h"

namespace platform::physics_detail {

namespace {

// Answers Bullet's question whether two objects may form a pair. Each object's user pointer is
// read as a WorldObject and reduced to a Participant, and pairMatters then judges the two, with
// the same answer in either order.
struct Participant {
  bool trigger;
  const BodyEntry* body;
  bool solid;  // has a shape to meet with
};

Participant participantOf(const btCollisionObject& object) {
  const auto* owner = static_cast<const WorldObject*>(object.getUserPointer());
  // The kind tag decides which downcast is valid.
  if (owner->kind == WorldObject::Kind::Body) {
    const auto& body = static_cast<const BodyEntry&>(*owner);
    return {false, &body, !body.children.empty()};
  }
  const auto& collider = static_cast<const ColliderEntry&>(*owner);
  return {collider.trigger, collider.body, true};
}

bool pairMatters(const Participant& a, const Participant& b) {
  if (!a.solid || !b.solid) return false;
  if (a.body && a.body == b.body) return false;
  // Tested before the kinematic rule, so a trigger meets a kinematic body, while two solid
  // kinematic bodies fall through to false below.
  if (a.trigger || b.trigger) return a.body || b.body;
  return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return pairMatters(participantOf(*static_cast<const btCollisionObject*>(a->m_clientObject)),
                     participantOf(*static_cast<const btCollisionObject*>(b->m_clientObject)));
}

}  // namespace platform::physics_detail
