// Building, placing and stepping the Bullet objects of colliders and rigid bodies.
#include "platform/physics/simulation.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics_detail {

namespace {

// Longer rays lose too much float precision along their length to be useful.
constexpr float kMaxRayLength = 1e5f;
// A solver move smaller than this (in units, or in rotation matrix entries) is not written back,
// so a body at rest leaves its transform untouched.
constexpr btScalar kPoseTolerance = 1e-6f;

struct Participant {
  bool trigger;
  const BodyEntry* body;
  bool solid;  // has a shape to meet with
};

Participant participantOf(const btCollisionObject& object) {
  const auto* owner = static_cast<const WorldObject*>(object.getUserPointer());
  if (owner->kind == WorldObject::Kind::Body) {
    const auto& body = static_cast<const BodyEntry&>(*owner);
    return {false, &body, !body.children.empty()};
  }
  const auto& collider = static_cast<const ColliderEntry&>(*owner);
  return {collider.trigger, collider.body, true};
}

// Which colliders meet at all: never two parts of one body, never two static colliders; a
// trigger meets anything that has a rigid body (or has one itself); two solid colliders meet when
// at least one of them is on a dynamic body.
bool pairMatters(const Participant& a, const Participant& b) {
  if (!a.solid || !b.solid) return false;
  if (a.body && a.body == b.body) return false;
  if (a.trigger || b.trigger) return a.body || b.body;
  return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

// The collider behind one side of a contact or ray hit: a compound child by its index.
const ColliderEntry* colliderAt(const btCollisionObject& object, int childIndex) {
  const auto* owner = static_cast<const WorldObject*>(object.getUserPointer());
  if (owner->kind == WorldObject::Kind::Collider) return static_cast<const ColliderEntry*>(owner);
  const auto& body = static_cast<const BodyEntry&>(*owner);
  if (childIndex >= 0 && childIndex < static_cast<int>(body.children.size())) {
    return body.children[childIndex];
  }
  return body.children.size() == 1 ? body.children.front() : nullptr;
}

// Local matrices from just below `ancestor` down to `from`.
Matrix4 chainMatrix(const Transform& from, const Transform& ancestor) {
  Matrix4 m(1.0f);
  for (const Transform* t = &from; t && t != &ancestor; t = t->parent()) m = t->localMatrix() * m;
  return m;
}

Quaternion chainRotation(const Transform& from, const Transform& ancestor) {
  Quaternion q(1.0f, 0.0f, 0.0f, 0.0f);
  for (const Transform* t = &from; t && t != &ancestor; t = t->parent()) q = t->localRotation() * q;
  return glm::normalize(q);
}

bool samePose(const btTransform& a, const btTransform& b) {
  const btScalar tolerance = kPoseTolerance * kPoseTolerance;
  if ((a.getOrigin() - b.getOrigin()).length2() > tolerance) return false;
  for (int row = 0; row < 3; ++row) {
    if ((a.getBasis()[row] - b.getBasis()[row]).length2() > tolerance) return false;
  }
  return true;
}

btVector3 axisFactors(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
  return {hasConstraint(set, x) ? 0.0f : 1.0f, hasConstraint(set, y) ? 0.0f : 1.0f,
          hasConstraint(set, z) ? 0.0f : 1.0f};
}

bool finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const RaycastQuery& query, bool nearestOnly, const btVector3& from,
               const btVector3& to, float length, std::vector<RaycastHit>& hits)
      : query_(query),
        nearestOnly_(nearestOnly),
        from_(from),
        to_(to),
        length_(length),
        hits_(hits) {
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = static_cast<const WorldObject*>(object.getUserPointer());
    // A body's children are checked one by one as they are hit.
    return owner->kind == WorldObject::Kind::Body ||
           accepts(static_cast<const ColliderEntry&>(*owner));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderEntry* entry = colliderAt(*result.m_collisionObject, child);
    if (!entry || !accepts(*entry)) return m_closestHitFraction;
    if (nearestOnly_ && result.m_hitFraction >= m_closestHitFraction && m_collisionObject) {
      return m_closestHitFraction;
    }
    btVector3 normal = normalInWorld ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
    if (normal.length2() > 0.0f) normal.normalize();
    RaycastHit hit{fromBullet(from_.lerp(to_, result.m_hitFraction)), fromBullet(normal),
                   result.m_hitFraction * length_, entry->collider, &entry->collider->gameObject()};
    if (nearestOnly_) {
      m_closestHitFraction = result.m_hitFraction;
      m_collisionObject = result.m_collisionObject;
      nearest_ = hit;
    } else {
      hits_.push_back(hit);
    }
    return m_closestHitFraction;
  }

  void finish() {
    if (nearestOnly_) {
      if (m_collisionObject) hits_.push_back(nearest_);
      return;
    }
    std::stable_sort(hits_.begin(), hits_.end(), [](const RaycastHit& a, const RaycastHit& b) {
      return a.distance < b.distance;
    });
    // A mesh reports every triangle it is hit on; keep each collider's nearest hit.
    for (std::size_t i = 0; i < hits_.size(); ++i) {
      const Collider* collider = hits_[i].collider;
      auto later = std::remove_if(hits_.begin() + static_cast<std::ptrdiff_t>(i) + 1, hits_.end(),
                                  [&](const RaycastHit& h) { return h.collider == collider; });
      hits_.erase(later, hits_.end());
    }
  }

 private:
  bool accepts(const ColliderEntry& entry) const {
    if (entry.trigger && query_.triggers == TriggerHits::Ignore) return false;
    return (query_.layerMask & Physics::layerBit(entry.collider->gameObject().layer())) != 0;
  }

  const RaycastQuery& query_;
  bool nearestOnly_;
  btVector3 from_, to_;
  float length_;
  std::vector<RaycastHit>& hits_;
  RaycastHit nearest_;
};

}  // namespace

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return pairMatters(participantOf(*static_cast<const btCollisionObject*>(a->m_clientObject)),
                       participantOf(*static_cast<const btCollisionObject*>(b->m_clientObject)));
  }
};

Simulation::Simulation()
    : gravity_(toBullet(kDefaultGravity)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
  // Bullet's own box-box and sphere-sphere tests report only overlapping shapes, so a resting
  // contact would flicker; the general convex test also reports near points, like every other
  // pair of shapes. Several points per step keep resting boxes stable.
  configuration_->setConvexConvexMultipointIterations();
  auto* convex = configuration_->getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE,
                                                                 CONVEX_HULL_SHAPE_PROXYTYPE);
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, convex);
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, convex);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Game code moves dynamic bodies by their transforms, often into something; the solver takes
  // most of a deep penetration out in one step, without adding velocity.
  world_->getSolverInfo().m_erp2 = 0.8f;
  world_->setGravity(gravity_);
  // Static colliders are updated when they move; everything else is active and updated by Bullet.
  world_->setForceUpdateAllAabbs(false);
}

Simulation::~Simulation() {
  for (auto& entry : colliders_) {
    if (entry->object) world_->removeCollisionObject(entry->object.get());
  }
  for (auto& entry : bodies_) {
    if (entry->inWorld) world_->removeRigidBody(entry->body.get());
  }
}

// ---- registration ----

ColliderEntry& Simulation::addCollider(Collider& collider, std::uint64_t objectId) {
  auto& entry =
      *colliders_.emplace_back(std::make_unique<ColliderEntry>(collider, nextSerial_++, objectId));
  structureDirty_ = true;
  return entry;
}

void Simulation::removeCollider(ColliderEntry& entry) {
  if (entry.object) world_->removeCollisionObject(entry.object.get());
  if (entry.childIndex >= 0) takeOutOfWorld(*entry.body);
  std::erase_if(colliders_, [&](const auto& e) { return e.get() == &entry; });
}

void Simulation::markDirty(ColliderEntry& entry) {
  entry.dirty = true;
  structureDirty_ = true;
}

BodyEntry& Simulation::addBody(Rigidbody& rigidbody) {
  auto& entry = *bodies_.emplace_back(std::make_unique<BodyEntry>(rigidbody, nextSerial_++));
  structureDirty_ = true;
  attachmentsDirty_ = true;
  return entry;
}

void Simulation::removeBody(BodyEntry& entry) {
  takeOutOfWorld(entry);
  for (auto& collider : colliders_) {
    if (collider->body == &entry) {
      collider->body = nullptr;
      markDirty(*collider);
    }
  }
  attachmentsDirty_ = true;
  std::erase_if(bodies_, [&](const auto& e) { return e.get() == &entry; });
}

void Simulation::markDirty(BodyEntry& entry) {
  entry.dirty = true;
  structureDirty_ = true;
}

void Simulation::takeOutOfWorld(BodyEntry& entry) {
  if (entry.inWorld) {
    world_->removeRigidBody(entry.body.get());
    entry.inWorld = false;
  }
  // The compound refers to its children's shapes, which may be freed before the next rebuild.
  for (ColliderEntry* child : entry.children) child->childIndex = -1;
  entry.children.clear();
  auto empty = std::make_unique<btCompoundShape>();
  if (entry.body) entry.body->setCollisionShape(empty.get());
  entry.compound = std::move(empty);
  markDirty(entry);
}

// ---- building ----

void Simulation::flush() {
  if (!structureDirty_) return;
  if (attachmentsDirty_) {
    attachmentsDirty_ = false;
    for (auto& entry : colliders_) {
      const Rigidbody* rigidbody = entry->collider->attachedRigidbody();
      const BodyEntry* body = nullptr;
      for (const auto& b : bodies_) {
        if (b->rigidbody == rigidbody) body = b.get();
      }
      if (body != entry->body) markDirty(*entry);
    }
  }
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    if (colliders_[i]->dirty) rebuildCollider(*colliders_[i]);
  }
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    if (bodies_[i]->dirty) rebuildBody(*bodies_[i]);
  }
  structureDirty_ = false;
}

void Simulation::rebuildCollider(ColliderEntry& entry) {
  if (entry.object) {
    world_->removeCollisionObject(entry.object.get());
    entry.object.reset();
  }
  if (entry.childIndex >= 0) takeOutOfWorld(*entry.body);

  const Rigidbody* rigidbody = entry.collider->attachedRigidbody();
  entry.body = nullptr;
  for (const auto& b : bodies_) {
    if (b->rigidbody == rigidbody) entry.body = b.get();
  }
  entry.trigger = entry.collider->isTrigger();
  if (entry.body && !entry.trigger) markDirty(*entry.body);
  const Transform& transform = entry.collider->transform();
  entry.builtScale = transform.lossyScale();
  entry.shape = buildShape(entry.collider->shapeSpec(), entry.builtScale,
                           entry.trigger || entry.body != nullptr);
  entry.dirty = false;
  // A solid collider of a body becomes a child of the body's compound when the body is rebuilt.
  if (!entry.shape.shape || (entry.body && !entry.trigger)) return;

  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(entry.shape.shape.get());
  object->setUserPointer(static_cast<WorldObject*>(&entry));
  int flags = object->getCollisionFlags();
  if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (entry.body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    object->forceActivationState(ISLAND_SLEEPING);
  }
  object->setCollisionFlags(flags);
  entry.object = std::move(object);
  placeOwnObject(entry, transform.localToWorldMatrix());
  world_->addCollisionObject(entry.object.get());
}

void Simulation::rebuildBody(BodyEntry& entry) {
  if (entry.inWorld) {
    world_->removeRigidBody(entry.body.get());
    entry.inWorld = false;
  }
  for (ColliderEntry* child : entry.children) child->childIndex = -1;
  entry.children.clear();

  Rigidbody& rigidbody = *entry.rigidbody;
  Transform& transform = rigidbody.transform();
  entry.builtScale = transform.lossyScale();
  auto compound = std::make_unique<btCompoundShape>();
  for (const auto& collider : colliders_) {
    if (collider->body != &entry || collider->trigger || collider->dirty ||
        !collider->shape.shape) {
      continue;
    }
    const Transform& colliderTransform = collider->collider->transform();
    const Matrix4 chain = chainMatrix(colliderTransform, transform);
    const Vector3 origin =
        entry.builtScale * Vector3(chain * Vector4(collider->shape.center, 1.0f));
    compound->addChildShape(toBullet(chainRotation(colliderTransform, transform), origin),
                            collider->shape.shape.get());
    collider->childIndex = static_cast<int>(entry.children.size());
    collider->placedMatrix = chain;
    entry.children.push_back(collider.get());
  }

  const bool switched = entry.body && entry.kinematic != rigidbody.isKinematic();
  if (!entry.body) {
    const Vector3 velocity = rigidbody.velocity();
    const Vector3 angularVelocity = rigidbody.angularVelocity();
    entry.body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(rigidbody.mass(), nullptr, compound.get()));
    entry.body->setUserPointer(static_cast<WorldObject*>(&entry));
    entry.body->setLinearVelocity(toBullet(velocity));
    entry.body->setAngularVelocity(toBullet(angularVelocity));
  } else {
    entry.body->setCollisionShape(compound.get());
  }
  entry.compound = std::move(compound);
  entry.kinematic = rigidbody.isKinematic();
  if (switched) {
    entry.body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    entry.body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  }
  entry.body->forceActivationState(DISABLE_DEACTIVATION);

  const btTransform pose = toBullet(transform.rotation(), transform.position());
  entry.body->setWorldTransform(pose);
  entry.body->setInterpolationWorldTransform(pose);
  entry.syncedPose = pose;
  entry.placedMatrix = transform.localToWorldMatrix();

  applyProperties(entry);
  world_->addRigidBody(entry.body.get());
  entry.inWorld = true;
  entry.dirty = false;
}

void Simulation::applyProperties(BodyEntry& entry) {
  if (!entry.body) return;
  const Rigidbody& rigidbody = *entry.rigidbody;
  btRigidBody& body = *entry.body;
  int flags = body.getCollisionFlags();
  if (entry.kinematic) {
    body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    const float mass = rigidbody.mass();
    // A body without solid colliders turns like a unit sphere.
    btVector3 inertia = btVector3(1.0f, 1.0f, 1.0f) * (0.4f * mass);
    if (!entry.children.empty()) entry.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  body.setCollisionFlags(flags);
  const int bodyFlags = body.getFlags();
  body.setFlags(rigidbody.useGravity() ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY
                                       : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
  // After the mass: Bullet keeps gravity as a force.
  body.setGravity(rigidbody.useGravity() ? gravity_ : btVector3(0.0f, 0.0f, 0.0f));
  body.setDamping(rigidbody.drag(), rigidbody.angularDrag());
  using C = RigidbodyConstraints;
  const C constraints = rigidbody.constraints();
  // Bullet applies the factors to forces and impulses only, so velocities are masked here too.
  body.setLinearFactor(
      axisFactors(constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
  body.setAngularFactor(
      axisFactors(constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
  body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  body.updateInertiaTensor();
}

// ---- stepping ----

Vector3 Simulation::gravity() const {
  return fromBullet(gravity_);
}

void Simulation::setGravity(Vector3 gravity) {
  gravity_ = toBullet(gravity);
  world_->setGravity(gravity_);
}

void Simulation::step(float seconds, ContactTracker& tracker, std::vector<ContactEvent>& events) {
  syncFromTransforms();
  flush();
  world_->stepSimulation(seconds, 0);
  writeBack();
  collectContacts(tracker);
  tracker.finishStep(events, [this](const ColliderEntry& a, const ColliderEntry& b, float gap) {
    return near(a, b, gap);
  });
}

void Simulation::placeOwnObject(ColliderEntry& entry, const Matrix4& world) {
  const Vector3 origin(world * Vector4(entry.shape.center, 1.0f));
  const btTransform pose = toBullet(entry.collider->transform().rotation(), origin);
  entry.object->setWorldTransform(pose);
  entry.object->setInterpolationWorldTransform(pose);
  entry.placedMatrix = world;
  if (entry.object->getBroadphaseHandle()) world_->updateSingleAabb(entry.object.get());
}

void Simulation::syncFromTransforms() {
  for (auto& body : bodies_) {
    BodyEntry& entry = *body;
    if (entry.dirty || !entry.inWorld) continue;
    const Transform& transform = entry.rigidbody->transform();
    const Matrix4 world = transform.localToWorldMatrix();
    if (world == entry.placedMatrix) continue;
    if (transform.lossyScale() != entry.builtScale) {
      markDirty(entry);
      for (auto& collider : colliders_) {
        if (collider->body == &entry) markDirty(*collider);
      }
      continue;
    }
    const btTransform pose = toBullet(transform.rotation(), transform.position());
    entry.body->setWorldTransform(pose);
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
    if (entry.object) {
      const Matrix4 world = transform.localToWorldMatrix();
      if (world == entry.placedMatrix) continue;
      if (transform.lossyScale() != entry.builtScale) {
        markDirty(entry);
      } else {
        placeOwnObject(entry, world);
      }
    } else if (entry.childIndex >= 0 &&
               chainMatrix(transform, entry.body->rigidbody->transform()) != entry.placedMatrix) {
      markDirty(entry);
    }
  }
}

void Simulation::writeBack() {
  bool anyMoved = false;
  for (auto& body : bodies_) {
    BodyEntry& entry = *body;
    entry.movedBySolver = false;
    if (!entry.inWorld || entry.kinematic) continue;
    const btTransform& pose = entry.body->getWorldTransform();
    if (samePose(pose, entry.syncedPose)) continue;
    Transform& transform = entry.rigidbody->transform();
    transform.setPositionAndRotation(fromBullet(pose.getOrigin()), fromBullet(pose.getRotation()));
    entry.syncedPose = pose;
    entry.placedMatrix = transform.localToWorldMatrix();
    entry.movedBySolver = true;
    anyMoved = true;
  }
  if (!anyMoved) return;
  // Triggers riding on a moved body follow it now, so ray casts see them with it.
  for (auto& collider : colliders_) {
    ColliderEntry& entry = *collider;
    if (entry.object && entry.body && entry.body->movedBySolver && !entry.dirty) {
      placeOwnObject(entry, entry.collider->transform().localToWorldMatrix());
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
      const ColliderEntry* a = colliderAt(*manifold.getBody0(), point.m_index0);
      const ColliderEntry* b = colliderAt(*manifold.getBody1(), point.m_index1);
      if (!a || !b || a == b) continue;
      tracker.add(*a, *b, point.getDistance(),
                  fromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                  fromBullet(point.m_normalWorldOnB));
    }
  }
}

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
  return TestAabbAgainstAabb2(minA - grow, maxA + grow, minB, maxB);
}

// ---- queries ----

bool Simulation::raycast(const RaycastQuery& query, bool nearestOnly,
                         std::vector<RaycastHit>& hits) {
  const float length = glm::length(query.direction);
  if (!finite(query.origin) || !std::isfinite(length) || !(length > 0.0f) ||
      std::isnan(query.maxDistance)) {
    return false;
  }
  if (query.maxDistance <= 0.0f) return true;
  flush();
  const float reach = std::min(query.maxDistance, kMaxRayLength);
  const btVector3 from = toBullet(query.origin);
  const btVector3 to = toBullet(query.origin + query.direction / length * reach);
  RayCollector collector(query, nearestOnly, from, to, reach, hits);
  world_->rayTest(from, to, collector);
  collector.finish();
  return true;
}

}  // namespace platform::physics_detail
