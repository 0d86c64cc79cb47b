// Collider registration with the current physics world.
#include "platform/physics/collider.h"

#include "platform/engine/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Collider::~Collider() {
  // A collider registered while its object was being built may go without OnDisable.
  if (entry_ && PhysicsWorld::current()) PhysicsWorld::current()->removeCollider(*this);
}

void Collider::setIsTrigger(bool isTrigger) {
  if (isTrigger == isTrigger_) return;
  isTrigger_ = isTrigger;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (entry_) PhysicsWorld::current()->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body && body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::current()) physics->addCollider(*this);
}

void Collider::OnDisable() {
  if (entry_) PhysicsWorld::current()->removeCollider(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* physics = PhysicsWorld::current()) physics->sendExitsOf(*this);
}

}  // namespace platform
