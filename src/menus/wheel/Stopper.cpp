// Pins tagged "PinPoint" entering and leaving the pointer's trigger.
#include "menus/wheel/Stopper.h"

#include "platform/engine/game_object.h"

namespace menus::FortuneWheel {

namespace {

constexpr const char* kPinTag = "PinPoint";

}  // namespace

void Stopper::Start() {
  if (!anim) anim = gameObject().getComponent<platform::Animator>();
}

void Stopper::OnTriggerEnter(platform::GameObject& other) {
  if (other.compareTag(kPinTag) && anim) anim->setBool("isPlay", true);
}

void Stopper::OnTriggerExit(platform::GameObject& other) {
  if (other.compareTag(kPinTag) && anim) anim->setBool("isPlay", false);
}

}  // namespace menus::FortuneWheel
