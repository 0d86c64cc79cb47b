// The wheel's pointer: flicks while a pin passes under it.
#pragma once

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace menus::FortuneWheel {

class Stopper : public platform::Component {
 public:
  platform::Ref<platform::Animator> anim;  // its bool "isPlay" is on while a pin is under it

  void Start() override;
  void OnTriggerEnter(platform::GameObject& other) override;
  void OnTriggerExit(platform::GameObject& other) override;
};

}  // namespace menus::FortuneWheel
