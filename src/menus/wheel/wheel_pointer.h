// The wheel's pointer rig: pins that turn with the wheel past the pointer's trigger, and the
// pointer picture that flicks while one passes.
#pragma once

#include "platform/engine/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace menus::FortuneWheel {

// Turns its object about z to the wheel's angle before each physics step.
class WheelPinRig : public platform::Component {
 public:
  platform::Ref<platform::GameObject> wheel;
  void FixedUpdate() override;
};

// Tilts its picture while the pointer's "isPlay" is on.
class PointerFlick : public platform::Component {
 public:
  platform::Ref<platform::Animator> anim;
  float tiltDegrees = 24.0f;
  void Update() override;

 private:
  float tilt_ = 0.0f;
};

}  // namespace menus::FortuneWheel
