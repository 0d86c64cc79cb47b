// Following the wheel's turn and easing the pointer's tilt.
#include "menus/wheel/wheel_pointer.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace menus::FortuneWheel {

void WheelPinRig::FixedUpdate() {
  if (platform::GameObject* turning = wheel.get()) {
    transform().setLocalRotation(turning->transform().localRotation());
  }
}

void PointerFlick::Update() {
  const float wanted = anim && anim->getBool("isPlay") ? tiltDegrees : 0.0f;
  // A quick kick as a pin arrives, a slower settle as it leaves.
  const float rate = wanted > tilt_ ? 30.0f : 10.0f;
  tilt_ += (wanted - tilt_) * std::min(1.0f, rate * platform::Time::deltaTime());
  transform().setLocalEulerAngles({0.0f, 0.0f, tilt_});
}

}  // namespace menus::FortuneWheel
