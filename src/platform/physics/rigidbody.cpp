// Rigid body settings, applied to the Bullet body while registered.
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_entries.h"

namespace platform {

namespace {

// Keeps the settings of a body in its own fields and passes them on while entry_ is set. Enabling
// the component registers it with the current physics world; disabling or destroying it
// unregisters it. A setter stores its value first and then reports through bodyChanged, with true
// for the kinematic switch and false for plain properties. Velocities go straight to the Bullet
// body once one is built; before that the stored fields hold them.
float share(float value, const char* what, const GameObject& object) {
  // Written as a negated range test so that NaN, which fails both comparisons, is reported too.
  // 1.5 becomes 1 and -0.2 becomes 0; NaN needs its own case because clamp would return it
  // unchanged.
  if (!(value >= 0.0f && value <= 1.0f)) {
    Log::warning("{} {} of \"{}\" is outside 0-1; clamped", what, value, object.name());
  }
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

using physics_detail::fromBullet;
using physics_detail::toBullet;

Rigidbody::~Rigidbody() {
  if (entry_ && PhysicsWorld::current()) PhysicsWorld::current()->removeBody(*this);
}

void Rigidbody::setIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // Only the stored copies are cleared here; rebuildBody() clears those of a built Bullet body
  // when it sees that the kinematic flag differs.
  velocity_ = Vector3(0.0f);
  angularVelocity_ = Vector3(0.0f);
  if (entry_) PhysicsWorld::current()->bodyChanged(*this, true);
}

void Rigidbody::setMass(float mass) {
  // The negated comparison refuses NaN along with zero and negative values. Bullet treats a mass
  // of 0 as an immovable body.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    Log::warning("mass {} of \"{}\" refused; kept at {}", mass, gameObject().name(), mass_);
    return;
  }
  mass_ = mass;
  propertiesChanged();
}

void Rigidbody::setUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  propertiesChanged();
}

Vector3 Rigidbody::velocity() const {
  // rebuildBody() also reads this before it has created the Bullet body, and so starts the body
  // with the stored velocity.
  return entry_ && entry_->body ? fromBullet(entry_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vector3 velocity) {
  velocity_ = velocity;
  if (entry_ && entry_->body) {
    // The factor is 0 on a frozen axis and 1 elsewhere: with Y frozen, (3, 2, 0) reaches Bullet as
    // (3, 0, 0).
    entry_->body->setLinearVelocity(toBullet(velocity) * entry_->body->getLinearFactor());
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return entry_ && entry_->body ? fromBullet(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 velocity) {
  angularVelocity_ = velocity;
  if (entry_ && entry_->body) {
    entry_->body->setAngularVelocity(toBullet(velocity) * entry_->body->getAngularFactor());
  }
}

void Rigidbody::setDrag(float drag) {
  drag_ = share(drag, "drag", gameObject());
  propertiesChanged();
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = share(drag, "angular drag", gameObject());
  propertiesChanged();
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  propertiesChanged();
}

void Rigidbody::propertiesChanged() {
  if (entry_) PhysicsWorld::current()->bodyChanged(*this, false);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::current()) physics->addBody(*this);
}

void Rigidbody::OnDisable() {
  if (entry_) PhysicsWorld::current()->removeBody(*this);
}

}  // namespace platform
