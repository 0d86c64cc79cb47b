// A trigger or collision event between two colliders, waiting to be delivered to components.
#pragma once

#include <cstdint>

#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"

namespace platform::physics_detail {

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter };

struct ContactSide {
  Ref<GameObject> object;      // the collider's object
  Ref<GameObject> bodyObject;  // the object of its rigid body, when that is another object
  std::uint64_t serial = 0;    // the collider's registration
};

struct ContactEvent {
  ContactKind kind;
  ContactSide a;
  ContactSide b;
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // from b towards a
};

}  // namespace platform::physics_detail
