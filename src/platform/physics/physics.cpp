// The static ray-cast and gravity facade over the current physics world.
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace platform {

// Forwards ray casts and gravity to whichever physics world is current at the time of the call.
// The overloads with separate arguments pack a RaycastQuery and pass it to the query overloads,
// which look the world up and fall back to an empty result without one.
std::optional<RaycastHit> Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           std::uint32_t layerMask, TriggerHits triggers) {
  return raycast(RaycastQuery{origin, direction, maxDistance, layerMask, triggers});
}

std::optional<RaycastHit> Physics::raycast(const RaycastQuery& query) {
  PhysicsWorld* physics = PhysicsWorld::current();
  return physics ? physics->raycast(query) : std::nullopt;
}

std::vector<RaycastHit> Physics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, TriggerHits triggers) {
  return raycastAll(RaycastQuery{origin, direction, maxDistance, layerMask, triggers});
}

std::vector<RaycastHit> Physics::raycastAll(const RaycastQuery& query) {
  PhysicsWorld* physics = PhysicsWorld::current();
  return physics ? physics->raycastAll(query) : std::vector<RaycastHit>{};
}

Vector3 Physics::gravity() {
  PhysicsWorld* physics = PhysicsWorld::current();
  return physics ? physics->gravity() : kDefaultGravity;
}

// Without a physics world the value is dropped, not kept for a later one, and gravity() goes on
// returning kDefaultGravity.
void Physics::setGravity(Vector3 gravity) {
  if (PhysicsWorld* physics = PhysicsWorld::current()) physics->setGravity(gravity);
}

}  // namespace platform
