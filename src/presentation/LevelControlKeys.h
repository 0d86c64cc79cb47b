// The keyboard and gamepad on the level's controls: each key works the on-screen control it
// stands for, so a key does exactly what a tap or a press there does.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/controls.h"

namespace presentation {

class LevelControlKeys : public platform::Component {
 public:
  // Held while Left or A (Right or D) is held, as a finger would hold them.
  platform::Ref<platform::PointerTarget> leftButton;
  platform::Ref<platform::PointerTarget> rightButton;
  // Up or W moves it a notch ahead, Down or S a notch astern, Space springs it back to stop.
  platform::Ref<platform::Slider> gearLever;
  platform::Ref<platform::Button> cameraButton;  // C
  platform::Ref<platform::Button> pauseButton;   // P
  // Enter taps the first of these on screen: the focused prompt.
  std::vector<platform::Ref<platform::Button>> prompts;

  void Update() override;
  void OnDisable() override;

 private:
  void holdSteering(platform::Ref<platform::PointerTarget>& button, bool& held, bool down);
  void stepLever(int notches);

  bool leftHeld_ = false;
  bool rightHeld_ = false;
};

}  // namespace presentation
