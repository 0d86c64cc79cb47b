// Each step of the Bullet world: placing from transforms, writing back, contacts, ray casts.
#include "platform/physics/simulation.h"

#include <algorithm>
#include <cmath>

#include <LinearMath/btAabbUtil2.h>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/body_frame.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/ray_collector.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics_detail {

namespace {

// Longer rays lose too much float precision along their length to be useful.
constexpr float kMaxRayLength = 1e5f;
// A solver move smaller than this (in units, or in rotation matrix entries) is not written back,
// so a body at rest leaves its transform untouched.
constexpr btScalar kPoseTolerance = 1e-6f;

// Compares squared lengths with the squared tolerance, which saves the roots: an offset of 1e-7
// gives 1e-14, below 1e-12, and counts as the same pose.
bool samePose(const btTransform& a, const btTransform& b) {
  const btScalar tolerance = kPoseTolerance * kPoseTolerance;
  if ((a.getOrigin() - b.getOrigin()).length2() > tolerance) return false;
  for (int row = 0; row < 3; ++row) {
    if ((a.getBasis()[row] - b.getBasis()[row]).length2() > tolerance) return false;
  }
  return true;
}

bool finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Vector3 Simulation::gravity() const {
  return fromBullet(gravity_);
}

void Simulation::setGravity(Vector3 gravity) {
  gravity_ = toBullet(gravity);
  // Bullet passes this on to the bodies in the world that follow its gravity; the copy in gravity_
  // serves applyProperties() later.
  world_->setGravity(gravity_);
}

// The order matters: placing from transforms can mark entries dirty, flush() must build them
// before Bullet steps, and poses are written back before contacts are gathered, so that near()
// tests the bounds where the step left them.
void Simulation::step(float seconds, ContactTracker& tracker, std::vector<ContactEvent>& events) {
  syncFromTransforms();
  flush();
  // With 0 substeps Bullet advances by exactly the given time in one step, without collecting
  // remainders or interpolating poses.
  world_->stepSimulation(seconds, 0);
  writeBack();
  collectContacts(tracker);
  tracker.finishStep(events, [this](const ColliderEntry& a, const ColliderEntry& b, float gap) {
    return near(a, b, gap);
  });
}

// The object sits at the shape's centre, so the centre goes through the full world matrix, scale
// included, while the rotation comes from the transform alone. Both poses are set, so the
// placement does not count as movement.
void Simulation::placeOwnObject(ColliderEntry& entry, const Matrix4& world, bool boundsNow) {
  const Vector3 origin(world * Vector4(entry.shape.center, 1.0f));
  const btTransform pose = toBullet(entry.collider->transform().rotation(), origin);
  entry.object->setWorldTransform(pose);
  entry.object->setInterpolationWorldTransform(pose);
  entry.placedMatrix = world;
  if (boundsNow && entry.object->getBroadphaseHandle()) {
    world_->updateSingleAabb(entry.object.get());
  }
}

bool Simulation::movedSinceSeen(const Transform& transform, std::uint64_t& seenRevision) {
  const std::uint64_t revision = transform.matrixRevision();
  if (revision == seenRevision) return false;
  seenRevision = revision;
  return true;
}

void Simulation::syncFromTransforms() {
  for (auto& body : bodies_) {
    BodyEntry& entry = *body;
    // Dirty bodies are skipped because rebuildBody() reads their transform anyway.
    if (entry.dirty || !entry.inWorld) continue;
    const Transform& transform = entry.rigidbody->transform();
    if (!movedSinceSeen(transform, entry.seenRevision)) continue;
    const Matrix4 world = transform.localToWorldMatrix();
    // The revision is only a quick first test. After writeBack() the matrix equals the stored one,
    // so a body is not placed again from its own result.
    if (world == entry.placedMatrix) continue;
    // Scale is built into the shapes and child offsets, so a new pose is not enough: the body and
    // all its colliders are rebuilt.
    if (transform.lossyScale() != entry.builtScale) {
      markDirty(entry);
      for (auto& collider : colliders_) {
        if (collider->body == &entry) markDirty(*collider);
      }
      continue;
    }
    const btTransform pose = toBullet(transform.rotation(), transform.position());
    entry.body->setWorldTransform(pose);
    // A kinematic body keeps its old interpolation pose, from which Bullet works out the velocity
    // it pushes with: 0.1 units in a step of 0.02 seconds is 5 units per second.
    if (!entry.kinematic) {
      // Game code moved a dynamic body: it continues from there with its velocity.
      entry.body->setInterpolationWorldTransform(pose);
      entry.syncedPose = pose;
    }
    entry.placedMatrix = world;
  }
  for (auto& collider : colliders_) {
    ColliderEntry& entry = *collider;
    if (entry.dirty) continue;
    const Transform& transform = entry.collider->transform();
    if (!movedSinceSeen(transform, entry.seenRevision)) continue;
    if (entry.object) {
      const Matrix4 world = transform.localToWorldMatrix();
      if (world == entry.placedMatrix) continue;
      if (transform.lossyScale() != entry.builtScale) {
        markDirty(entry);
      } else {
        // Bullet brings the bounds of an active object (one riding on a body) up to date as it
        // steps; those of a static one only change here.
        placeOwnObject(entry, world, !entry.object->isActive());
      }
    } else if (entry.childIndex >= 0 &&
               chainMatrix(transform, entry.body->rigidbody->transform()) != entry.placedMatrix) {
      // A compound child counts as moved only when its place relative to the body changed; moving
      // the body alone leaves the chain equal and costs no rebuild.
      markDirty(entry);
    }
  }
}

void Simulation::writeBack() {
  bool anyMoved = false;
  for (auto& body : bodies_) {
    BodyEntry& entry = *body;
    // Reset before any body is skipped, so that the trigger loop below never acts on a flag from
    // an earlier step.
    entry.movedBySolver = false;
    if (!entry.inWorld || entry.kinematic) continue;
    const btTransform& pose = entry.body->getWorldTransform();
    // Compared with the last pose written, not that of the previous step, so tiny moves add up
    // until they pass the tolerance and are written.
    if (samePose(pose, entry.syncedPose)) continue;
    Transform& transform = entry.rigidbody->transform();
    transform.setPositionAndRotation(fromBullet(pose.getOrigin()), fromBullet(pose.getRotation()));
    entry.syncedPose = pose;
    // Taken after the write, so the next syncFromTransforms() recognizes the matrix as already
    // placed.
    entry.placedMatrix = transform.localToWorldMatrix();
    entry.movedBySolver = true;
    anyMoved = true;
  }
  if (!anyMoved) return;
  // Triggers riding on a moved body follow it now, so ray casts see them with it.
  for (auto& collider : colliders_) {
    ColliderEntry& entry = *collider;
    // Runs once all bodies are written, since a trigger's pose follows from its transform. Dirty
    // triggers are left to rebuildCollider().
    if (entry.object && entry.body && entry.body->movedBySolver && !entry.dirty) {
      placeOwnObject(entry, entry.collider->transform().localToWorldMatrix(), true);
    }
  }
}

void Simulation::collectContacts(ContactTracker& tracker) {
  tracker.beginStep();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
    for (int k = 0; k < manifold.getNumContacts(); ++k) {
      const btManifoldPoint& point = manifold.getContactPoint(k);
      // A manifold belongs to two Bullet objects, and a body's compound can hold several
      // colliders, so the collider is looked up for each point by its child index.
      const ColliderEntry* a = colliderAt(*manifold.getBody0(), point.m_index0);
      const ColliderEntry* b = colliderAt(*manifold.getBody1(), point.m_index1);
      if (!a || !b) continue;
      // The position is halfway between the two surface points, the normal points from b towards
      // a, and the distance is negative when the shapes overlap.
      tracker.add(*a, *b, point.getDistance(),
                  fromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                  fromBullet(point.m_normalWorldOnB));
    }
  }
}

// Gives the bounds from the collider's own object or from its place in the body's compound; false
// when it has neither, or its body is out of the world.
bool Simulation::worldBounds(const ColliderEntry& entry, btVector3& min, btVector3& max) const {
  if (entry.object) {
    entry.shape.shape->getAabb(entry.object->getWorldTransform(), min, max);
    return true;
  }
  if (entry.childIndex < 0 || !entry.body->inWorld) return false;
  entry.shape.shape->getAabb(entry.body->body->getWorldTransform() *
                                 entry.body->compound->getChildTransform(entry.childIndex),
                             min, max);
  return true;
}

bool Simulation::near(const ColliderEntry& a, const ColliderEntry& b, float gap) const {
  btVector3 minA, maxA, minB, maxB;
  if (!worldBounds(a, minA, maxA) || !worldBounds(b, minB, maxB)) return false;
  const btVector3 grow(gap, gap, gap);
  // Growing one box is enough to cover the gap: spans 0 to 1 and 1.05 to 2 lie 0.05 apart, and
  // with a gap of 0.1 the first reaches 1.1 and overlaps. Boxes can overlap where the shapes
  // inside them do not.
  return TestAabbAgainstAabb2(minA - grow, maxA + grow, minB, maxB);
}

// ---- queries ----

bool Simulation::raycast(const RaycastQuery& query, bool nearestOnly,
                         std::vector<RaycastHit>& hits) {
  const float length = glm::length(query.direction);
  // The length test refuses a zero direction and one whose length overflows. An infinite
  // maxDistance is accepted and cut to kMaxRayLength below.
  if (!finite(query.origin) || !std::isfinite(length) || !(length > 0.0f) ||
      std::isnan(query.maxDistance)) {
    return false;
  }
  // A valid ray without reach is no error; it just finds nothing.
  if (query.maxDistance <= 0.0f) return true;
  // Builds pending changes only; entries that are not dirty are hit where they were last placed.
  flush();
  const float reach = std::min(query.maxDistance, kMaxRayLength);
  const btVector3 from = toBullet(query.origin);
  // Dividing by the length makes the reach independent of it: direction (0, 0, 2) with reach 10
  // ends 10 units away, not 20.
  const btVector3 to = toBullet(query.origin + query.direction / length * reach);
  RayCollector collector(query, nearestOnly, from, to, reach, hits);
  world_->rayTest(from, to, collector);
  collector.finish();
  return true;
}

}  // namespace platform::physics_detail
