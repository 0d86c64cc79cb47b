// Registering and building the Bullet objects of colliders and rigid bodies.
#include "platform/physics/simulation.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/body_frame.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/pair_filter.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics_detail {

namespace {

// Creates, rebuilds and removes the Bullet objects behind registered colliders and rigid bodies.
// Additions and changes only mark entries dirty; flush() settles which body each collider belongs
// to, rebuilds dirty colliders and then dirty bodies, whose compounds are put together from the
// finished collider shapes. Solid colliders of a body become children of its compound, while
// triggers and colliders without a body get a collision object of their own. Removal first
// detaches whatever Bullet still refers to and leaves the remaining parts dirty for the next
// flush.
btVector3 axisFactors(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
  return {hasConstraint(set, x) ? 0.0f : 1.0f, hasConstraint(set, y) ? 0.0f : 1.0f,
          hasConstraint(set, z) ? 0.0f : 1.0f};
}

}  // namespace

// Members are initialized in the order of their declaration, so the world comes after the parts it
// holds by plain pointer and is destroyed before them.
Simulation::Simulation()
    : gravity_(toBullet(kDefaultGravity)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerDispatcher>(configuration_.get())),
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
  // Setting the iterations above changes this same creation function, so box and sphere pairs get
  // the extra points as well.
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, convex);
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, convex);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Pairs of moved objects are found once a step over the whole tree, not one moved object at a
  // time.
  broadphase_->m_deferedcollide = true;
  // Game code moves dynamic bodies by their transforms, often into something; the solver takes
  // most of a deep penetration out in one step, without adding velocity.
  world_->getSolverInfo().m_erp2 = 0.8f;
  world_->setGravity(gravity_);
  // Static colliders are updated when they move; everything else is active and updated by Bullet.
  world_->setForceUpdateAllAabbs(false);
}

// The entry lists are declared after the world and so are freed before it. Objects left in the
// world would be dangling pointers when its destructor goes through them.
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
  // Entries are held by pointer, so the returned reference stays valid while the list grows or
  // other entries are erased.
  auto& entry =
      *colliders_.emplace_back(std::make_unique<ColliderEntry>(collider, nextSerial_++, objectId));
  structureDirty_ = true;
  return entry;
}

// A collider is in the world either through its own object or as a compound child. In the second
// case the whole body is taken out, so that its compound lets go of the shape; the other children
// return with the next flush. The entry is freed by the last line and must not be used after it.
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
  auto& entry = *bodies_.emplace_back(std::make_unique<BodyEntry>(rigidbody));
  structureDirty_ = true;
  // A new body can claim colliders that are already registered, so flush() must compare all
  // attachments again.
  attachmentsDirty_ = true;
  return entry;
}

void Simulation::removeBody(BodyEntry& entry) {
  // Must come before the loop: it resets childIndex while the body pointers are still set. A
  // collider with a childIndex but no body would make rebuildCollider() follow a null pointer.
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
  // The Bullet body is switched to the empty compound before the assignment below frees the old
  // one, so it never points to a freed shape.
  auto empty = std::make_unique<btCompoundShape>();
  if (entry.body) entry.body->setCollisionShape(empty.get());
  entry.compound = std::move(empty);
  markDirty(entry);
}

// ---- building ----

void Simulation::flush() {
  // Both markDirty() overloads set this flag, so a call with nothing to build costs one test.
  if (!structureDirty_) return;
  if (attachmentsDirty_) {
    attachmentsDirty_ = false;
    for (auto& entry : colliders_) {
      const Rigidbody* rigidbody = entry->collider->attachedRigidbody();
      const BodyEntry* body = nullptr;
      // A rigid body that is not registered matches no entry, which leaves null here: its
      // colliders are then treated as having no body.
      for (const auto& b : bodies_) {
        if (b->rigidbody == rigidbody) body = b.get();
      }
      if (body != entry->body) markDirty(*entry);
    }
  }
  // Colliders go first, because rebuilding one can mark its former and its new body dirty, and
  // rebuildBody() leaves out colliders that are still dirty.
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    if (colliders_[i]->dirty) rebuildCollider(*colliders_[i]);
  }
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    if (bodies_[i]->dirty) rebuildBody(*bodies_[i]);
  }
  // Cleared last, since the rebuilds above call markDirty() and set it again.
  structureDirty_ = false;
}

// Drops what Bullet has of the collider, looks up its body, builds the shape at the current scale
// and, for a trigger or a collider without a body, makes its own object. When no shape results,
// the entry ends up with neither an object nor a place in a compound.
void Simulation::rebuildCollider(ColliderEntry& entry) {
  if (entry.object) {
    world_->removeCollisionObject(entry.object.get());
    entry.object.reset();
  }
  // Has to run before entry.body and entry.shape are replaced: the former body's compound still
  // refers to the old shape.
  if (entry.childIndex >= 0) takeOutOfWorld(*entry.body);

  const Rigidbody* rigidbody = entry.collider->attachedRigidbody();
  entry.body = nullptr;
  for (const auto& b : bodies_) {
    if (b->rigidbody == rigidbody) entry.body = b.get();
  }
  entry.trigger = entry.collider->isTrigger();
  // Only the new body needs marking here; takeOutOfWorld() has already marked the former one.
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
  // Bodies and colliders both store the base pointer, because a void pointer may only be cast back
  // to the type it was made from.
  object->setUserPointer(static_cast<WorldObject*>(&entry));
  int flags = object->getCollisionFlags();
  if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Only triggers get here with a body. They stay active, so Bullet refreshes their bounds in each
  // step, whereas objects without a body are put to sleep; syncFromTransforms() relies on this
  // difference through isActive().
  if (entry.body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    object->forceActivationState(ISLAND_SLEEPING);
  }
  object->setCollisionFlags(flags);
  entry.object = std::move(object);
  // Posed before it is added, as Bullet computes the first bounds from the world transform on
  // adding. There is no broadphase handle yet, hence no bounds update.
  placeOwnObject(entry, transform.localToWorldMatrix(), false);
  world_->addCollisionObject(entry.object.get());
}

// Builds a fresh compound from the body's solid colliders but keeps an existing btRigidBody, so
// its velocity survives a change of shape.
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
    // The pose given to Bullet has no scale, so the body's scale is applied to the child's offset:
    // with scale (2, 1, 1), a centre at (1, 3, 0) in the chain's result is placed at (2, 3, 0).
    const Vector3 origin =
        entry.builtScale * Vector3(chain * Vector4(collider->shape.center, 1.0f));
    compound->addChildShape(toBullet(chainRotation(colliderTransform, transform), origin),
                            collider->shape.shape.get());
    // Children are added to the compound and to this list together, so the index is valid in both;
    // worldBounds() uses it to fetch the child's transform.
    collider->childIndex = static_cast<int>(entry.children.size());
    collider->placedMatrix = chain;
    entry.children.push_back(collider.get());
  }

  const bool switched = entry.body && entry.kinematic != rigidbody.isKinematic();
  if (!entry.body) {
    // Read before entry.body is set, since the getters answer from the Bullet body as soon as
    // there is one.
    const Vector3 velocity = rigidbody.velocity();
    const Vector3 angularVelocity = rigidbody.angularVelocity();
    entry.body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(rigidbody.mass(), nullptr, compound.get()));
    entry.body->setUserPointer(static_cast<WorldObject*>(&entry));
    entry.body->setLinearVelocity(toBullet(velocity));
    entry.body->setAngularVelocity(toBullet(angularVelocity));
  } else {
    // The old compound stays alive until the assignment below, after the body has been given the
    // new one.
    entry.body->setCollisionShape(compound.get());
  }
  entry.compound = std::move(compound);
  entry.kinematic = rigidbody.isKinematic();
  if (switched) {
    entry.body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    entry.body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  }
  // The body never falls asleep, so changed properties and velocities act without waking it.
  entry.body->forceActivationState(DISABLE_DEACTIVATION);

  const btTransform pose = toBullet(transform.rotation(), transform.position());
  entry.body->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the difference between these two poses;
  // setting both keeps a rebuild from looking like a movement.
  entry.body->setInterpolationWorldTransform(pose);
  entry.syncedPose = pose;
  entry.placedMatrix = transform.localToWorldMatrix();

  // Comes before adding, because addRigidBody() looks at the collision flags to group the body and
  // at the gravity flag to decide whether to give it the world's gravity.
  applyProperties(entry);
  world_->addRigidBody(entry.body.get());
  entry.inWorld = true;
  entry.dirty = false;
}

void Simulation::applyProperties(BodyEntry& entry) {
  // Nothing is lost for a body not built yet: rebuildBody() calls this once it exists.
  if (!entry.body) return;
  const Rigidbody& rigidbody = *entry.rigidbody;
  btRigidBody& body = *entry.body;
  // Copied before setMassProps(), which marks a body of mass 0 as static. Writing this copy back
  // below removes that mark from a kinematic body, so Bullet goes on updating it.
  int flags = body.getCollisionFlags();
  if (entry.kinematic) {
    body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    const float mass = rigidbody.mass();
    // A body without solid colliders turns like a unit sphere.
    btVector3 inertia = btVector3(1.0f, 1.0f, 1.0f) * (0.4f * mass);
    // An empty compound has no extent to derive an inertia from, so the default stays: a mass of 5
    // gives 2 about each axis.
    if (!entry.children.empty()) entry.compound->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  body.setCollisionFlags(flags);
  const int bodyFlags = body.getFlags();
  // The flag keeps the world from overwriting the body's own zero gravity when the world's gravity
  // is set or the body is added.
  body.setFlags(rigidbody.useGravity() ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY
                                       : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
  // After the mass: Bullet keeps gravity as a force.
  body.setGravity(rigidbody.useGravity() ? gravity_ : btVector3(0.0f, 0.0f, 0.0f));
  // Bullet scales velocity by (1 - damping) to the power of the elapsed seconds: a drag of 0.5
  // leaves half after one second, however long the steps are.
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
  // setMassProps() changes only the local inertia; the world tensor also depends on the rotation
  // and must be recomputed.
  body.updateInertiaTensor();
}

}  // namespace platform::physics_detail
