// Choosing the arrow's target and turning the arrow to it.
#include "level/ArrowLookAt.h"

#include "platform/engine/game_object.h"

namespace level {

void ArrowLookAt::Awake() {
  LookTheArrow();
}

void ArrowLookAt::Start() {
  MyDestination = platform::GameObject::findWithTag("Target");
}

void ArrowLookAt::Update() {
  // A collected ring is destroyed shortly after; the arrow then moves on.
  if (!lookatObj) LookTheArrow();
  if (const platform::GameObject* target = lookatObj.get()) {
    transform().lookAt(target->transform().position(), platform::kUp);
  }
}

void ArrowLookAt::LookTheArrow() {
  platform::GameObject* ring = platform::GameObject::findWithTag("Ring");
  lookatObj = ring ? platform::Ref<platform::GameObject>(ring) : MyDestination;
}

}  // namespace level
