// The physics world's place in the frame: registration, stepping and event delivery.
#include "platform/physics/physics_world.h"

#include <cassert>
#include <utility>

#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/simulation.h"

namespace platform {

namespace {

// Connects collider and rigid body components to the simulation and hands contact events back to
// them. Registration stores an entry pointer in the component, and a null pointer marks it as
// unregistered, which turns later calls for it into no-ops. A fixed step lets the simulation and
// tracker fill stepEvents_, then delivers the exits left by departed colliders followed by the
// step's own events. This pointer is set by the constructor and cleared by the destructor.
PhysicsWorld* gCurrent = nullptr;

using physics_detail::ContactEvent;
using physics_detail::ContactKind;
using physics_detail::ContactSide;

void send(ContactKind kind, const ContactSide& receiver, const ContactSide& other, Vector3 point,
          Vector3 normal) {
  // bodyObject is empty when the body sits on the collider's own object, so that object's
  // components are not called twice.
  for (const Ref<GameObject>* target : {&receiver.object, &receiver.bodyObject}) {
    // Index loop, re-checked each time: callbacks may add components or destroy objects.
    for (std::size_t i = 0;; ++i) {
      GameObject* object = target->get();
      GameObject* otherObject = other.object.get();
      if (!object || !otherObject || i >= object->components().size()) break;
      Component& component = *object->components()[i];
      if (!component.isActiveAndEnabled()) continue;
      switch (kind) {
        case ContactKind::TriggerEnter:
          component.OnTriggerEnter(*otherObject);
          break;
        case ContactKind::TriggerExit:
          component.OnTriggerExit(*otherObject);
          break;
        case ContactKind::CollisionEnter:
          component.OnCollisionEnter(Collision{*otherObject, point, normal});
          break;
      }
    }
  }
}

void warnRefused(const RaycastQuery& query) {
  Log::warning("ray cast from ({}, {}, {}) along ({}, {}, {}) refused: not a usable ray",
               query.origin.x, query.origin.y, query.origin.z, query.direction.x, query.direction.y,
               query.direction.z);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      simulation_(std::make_unique<physics_detail::Simulation>()),
      tracker_(std::make_unique<physics_detail::ContactTracker>()) {
  assert(gCurrent == nullptr && "one physics world at a time");
  gCurrent = this;
  world_.addSystem(*this);
  // Comes last because it registers components with simulation_, picking up those enabled before
  // this world existed.
  adoptEnabledComponents();
}

PhysicsWorld::~PhysicsWorld() {
  // The entries die with simulation_ after this body has run, so the components must drop their
  // pointers first or later calls would follow dangling ones.
  for (const auto& entry : simulation_->colliders()) entry->collider->entry_ = nullptr;
  for (const auto& entry : simulation_->bodies()) entry->rigidbody->entry_ = nullptr;
  if (World::exists() && &World::current() == &world_) world_.removeSystem(*this);
  gCurrent = nullptr;
}

PhysicsWorld* PhysicsWorld::current() {
  return gCurrent;
}

void PhysicsWorld::adoptEnabledComponents() {
  for (const auto& object : world_.objects()) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      if (!component->isActiveAndEnabled()) continue;
      if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get())) addBody(*rigidbody);
      if (auto* collider = dynamic_cast<Collider*>(component.get())) addCollider(*collider);
    }
  }
}

// ---- registration ----

void PhysicsWorld::addCollider(Collider& collider) {
  if (collider.entry_) return;
  collider.entry_ = &simulation_->addCollider(collider, collider.gameObject().id());
  // The serial stays in the collider after entry_ is cleared, which lets sendExitsOf still find
  // its waiting exits.
  collider.serial_ = collider.entry_->serial;
}

void PhysicsWorld::removeCollider(Collider& collider) {
  if (!collider.entry_) return;
  // The tracker's pairs point at the entry, so they go before the simulation removes it. Trigger
  // exits wait in leftExits_.
  tracker_->forget(collider.entry_->serial, leftExits_);
  simulation_->removeCollider(*collider.entry_);
  collider.entry_ = nullptr;
}

void PhysicsWorld::colliderChanged(Collider& collider) {
  if (collider.entry_) simulation_->markDirty(*collider.entry_);
}

void PhysicsWorld::sendExitsOf(const Collider& collider) {
  std::vector<ContactEvent> exits;
  // Matching exits are taken out before delivery, so they are not sent again at the next step, and
  // a callback that queues more exits does not disturb the list being walked.
  std::erase_if(leftExits_, [&](ContactEvent& event) {
    if (event.a.serial != collider.serial_ && event.b.serial != collider.serial_) return false;
    exits.push_back(std::move(event));
    return true;
  });
  deliver(exits);
}

void PhysicsWorld::addBody(Rigidbody& rigidbody) {
  if (!rigidbody.entry_) rigidbody.entry_ = &simulation_->addBody(rigidbody);
}

void PhysicsWorld::removeBody(Rigidbody& rigidbody) {
  if (!rigidbody.entry_) return;
  // Copies the velocities into the component before its entry goes, so they outlast the simulated
  // body.
  rigidbody.velocity_ = rigidbody.velocity();
  rigidbody.angularVelocity_ = rigidbody.angularVelocity();
  simulation_->removeBody(*rigidbody.entry_);
  rigidbody.entry_ = nullptr;
}

void PhysicsWorld::bodyChanged(Rigidbody& rigidbody, bool rebuild) {
  if (!rigidbody.entry_) return;
  if (rebuild) {
    simulation_->markDirty(*rigidbody.entry_);
  } else {
    simulation_->applyProperties(*rigidbody.entry_);
  }
}

// ---- stepping ----

void PhysicsWorld::fixedStep(float seconds) {
  stepEvents_.clear();
  simulation_->step(seconds, *tracker_, stepEvents_);
  // Exits of colliders that left since the last step come first; callbacks may queue new ones.
  delivering_.clear();
  // The swap leaves leftExits_ empty. An exit queued by a callback lands there and waits for the
  // next step, instead of growing the list that deliver holds a reference into.
  std::swap(delivering_, leftExits_);
  for (auto& event : stepEvents_) delivering_.push_back(std::move(event));
  stepEvents_.clear();
  deliver(delivering_);
  delivering_.clear();
}

void PhysicsWorld::deliver(std::vector<ContactEvent>& events) {
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ContactEvent& event = events[i];
    send(event.kind, event.a, event.b, event.point, event.normal);
    // The stored normal points from b towards a, so it is flipped when b receives. If a rests on b
    // with normal (0, 1, 0), b gets (0, -1, 0).
    send(event.kind, event.b, event.a, event.point, -event.normal);
  }
}

Vector3 PhysicsWorld::gravity() const {
  return simulation_->gravity();
}

void PhysicsWorld::setGravity(Vector3 gravity) {
  simulation_->setGravity(gravity);
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::raycast(const RaycastQuery& query) {
  // The member buffer is reused between casts, so it must be emptied first or an old hit could be
  // returned.
  rayHits_.clear();
  if (!simulation_->raycast(query, true, rayHits_)) warnRefused(query);
  if (rayHits_.empty()) return std::nullopt;
  return rayHits_.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const RaycastQuery& query) {
  std::vector<RaycastHit> hits;
  // A refused ray gives an empty list just as a miss does; only the warning tells them apart.
  if (!simulation_->raycast(query, false, hits)) warnRefused(query);
  return hits;
}

}  // namespace platform
