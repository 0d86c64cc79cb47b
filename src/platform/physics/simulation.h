// Bullet's dynamics world and the Bullet objects of every registered collider and rigid body.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/engine/transform.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics.h"
#include "platform/physics/trigger_dispatcher.h"
#include "platform/physics/world_entries.h"

namespace platform::physics_detail {

class PairFilter;

// Structural changes (a collider or body added, a shape, trigger flag or kinematic switch
// changed) mark entries dirty and are built by flush(), which runs before each step and each ray
// cast. Removals take effect at once, so nothing in Bullet outlives its component.
class Simulation {
 public:
  Simulation();
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  ColliderEntry& addCollider(Collider& collider, std::uint64_t objectId);
  void removeCollider(ColliderEntry& entry);
  void markDirty(ColliderEntry& entry);

  BodyEntry& addBody(Rigidbody& rigidbody);
  void removeBody(BodyEntry& entry);
  void markDirty(BodyEntry& entry);
  // Mass, gravity, drag and constraints, applied to a built body at once.
  void applyProperties(BodyEntry& entry);

  Vector3 gravity() const;
  void setGravity(Vector3 gravity);

  // Places everything from its transform, steps Bullet once, writes dynamic poses back and
  // appends the step's events that `tracker` finds in the contact points.
  void step(float seconds, ContactTracker& tracker, std::vector<ContactEvent>& events);
  void flush();

  // Appends the hits along the ray, nearest first, or only the nearest one; false when the
  // query is not a usable ray (no direction, or not finite).
  bool raycast(const RaycastQuery& query, bool nearestOnly, std::vector<RaycastHit>& hits);

  const std::vector<std::unique_ptr<ColliderEntry>>& colliders() const { return colliders_; }
  const std::vector<std::unique_ptr<BodyEntry>>& bodies() const { return bodies_; }

 private:
  void syncFromTransforms();
  // Poses a collider's own object; with `boundsNow` its bounds follow at once, not at the step.
  void placeOwnObject(ColliderEntry& entry, const Matrix4& world, bool boundsNow);
  // Whether the transform's world matrix may have changed since the revision last seen, noted now.
  static bool movedSinceSeen(const Transform& transform, std::uint64_t& seenRevision);
  void rebuildCollider(ColliderEntry& entry);
  void rebuildBody(BodyEntry& entry);
  void takeOutOfWorld(BodyEntry& entry);
  void writeBack();
  void collectContacts(ContactTracker& tracker);
  bool near(const ColliderEntry& a, const ColliderEntry& b, float gap) const;
  bool worldBounds(const ColliderEntry& entry, btVector3& min, btVector3& max) const;

  std::uint64_t nextSerial_ = 1;
  bool structureDirty_ = false;
  bool attachmentsDirty_ = false;
  btVector3 gravity_;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<TriggerDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<PairFilter> filter_;  // outlives the world that calls it
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in registration order
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
};

}  // namespace platform::physics_detail
