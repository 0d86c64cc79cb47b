// The physics world of the running game: Bullet stepped once per fixed step, and its events.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/physics/physics.h"

namespace platform {

class World;
class Collider;
class Rigidbody;

namespace physics_detail {
class Simulation;
class ContactTracker;
struct ContactEvent;
}  // namespace physics_detail

// Joins `world` as an engine system for its lifetime and becomes the physics world that colliders
// and rigid bodies register with; colliders and bodies already enabled are taken in. One at a
// time; destroy it before its World.
//
// Each fixed step places every collider and body from its transform, steps Bullet, writes the
// poses of dynamic bodies back, then sends the events of that step:
// - A trigger pair is two colliders of which at least one is a trigger and at least one belongs
//   to a rigid body, kinematic or not. OnTriggerEnter is sent once when the shapes start to
//   overlap, OnTriggerExit once when they are apart again (Bullet lets go within 2 cm).
// - A collision pair is two solid colliders of which at least one belongs to a dynamic
//   (non-kinematic) body. OnCollisionEnter is sent once when they come within 1 cm, and again
//   only after their bounding boxes have been more than 2 cm apart. Collision::normal points
//   from the other collider towards the receiver.
// - Colliders of one rigid body never meet each other, and colliders without a rigid body (static
//   colliders) never meet each other, whatever their trigger flags.
// - Each event goes to every enabled component of the collider's object and, when it is another
//   object, of the object holding the collider's rigid body; `other` is the other collider's
//   object.
// - A collider that leaves the world (disabled, its object deactivated or destroyed) while in a
//   trigger pair makes that pair exit: sent at the next step, or at once when the collider is
//   destroyed, while both objects still exist. Components that are no longer enabled miss it.
// - Order within a step: exits of colliders that left, then the step's exits, then its trigger
//   enters, then its collision enters; each group sorted by the colliders' object ids.
// Callbacks may create, destroy, enable, disable, activate or deactivate anything; new and changed
// colliders take part from the next step.
class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics world colliders register with, or nullptr.
  static PhysicsWorld* current();

  void fixedStep(float seconds) override;

  Vector3 gravity() const;  // kDefaultGravity until set
  void setGravity(Vector3 gravity);

  std::optional<RaycastHit> raycast(const RaycastQuery& query);
  std::vector<RaycastHit> raycastAll(const RaycastQuery& query);

 private:
  friend class Collider;
  friend class Rigidbody;

  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void colliderChanged(Collider& collider);
  void sendExitsOf(const Collider& collider);
  void addBody(Rigidbody& rigidbody);
  void removeBody(Rigidbody& rigidbody);
  void bodyChanged(Rigidbody& rigidbody, bool rebuild);
  void adoptEnabledComponents();
  void deliver(std::vector<physics_detail::ContactEvent>& events);

  World& world_;
  std::unique_ptr<physics_detail::Simulation> simulation_;
  std::unique_ptr<physics_detail::ContactTracker> tracker_;
  // Exits of colliders that left, waiting for the next step; swapped out while being delivered.
  std::vector<physics_detail::ContactEvent> leftExits_;
  std::vector<physics_detail::ContactEvent> delivering_;
  std::vector<physics_detail::ContactEvent> stepEvents_;
  std::vector<RaycastHit> rayHits_;
};

}  // namespace platform
