// Holding the boat at a pier: freezing its physics body and stopping its idle rocking.
#pragma once

#include "level/ShipBobble.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/physics/rigidbody.h"

namespace level {

// A frozen (kinematic) body is never pushed, and the drive model leaves a frozen boat alone.
inline void setFrozen(platform::GameObject* object, bool frozen) {
  if (!object) return;
  if (auto* body = object->getComponent<platform::Rigidbody>()) body->setIsKinematic(frozen);
}

// Switches the rocking of the boat's "Bobble" child.
inline void setBobbing(const platform::Ref<platform::GameObject>& bobble, bool on) {
  platform::GameObject* object = bobble.get();
  if (!object) return;
  if (auto* rocking = object->getComponent<ShipBobble>()) rocking->setEnabled(on);
}

}  // namespace level
