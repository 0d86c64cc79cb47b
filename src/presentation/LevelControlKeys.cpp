// Keys to presses of the level's controls.
#include "presentation/LevelControlKeys.h"

#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace presentation {

namespace {

using platform::Input;
using platform::Key;

// The keys' own pointer, apart from the mouse (0), fingers (1 up) and scripts.
constexpr int kKeyPointer = -2;
// The lever's stop position, where its release springs it back to.
constexpr float kLeverStop = 2.0f;

bool eitherHeld(Key a, Key b) {
  return Input::getKey(a) || Input::getKey(b);
}

bool eitherDown(Key a, Key b) {
  return Input::getKeyDown(a) || Input::getKeyDown(b);
}

platform::PointerEvent pressAt(const platform::PointerTarget& target) {
  platform::Vector2 at{0.0f};
  if (const auto* rect = target.gameObject().getComponent<platform::RectTransform>()) {
    at = rect->screenRect().center();
  }
  return {kKeyPointer, at, {0.0f, 0.0f}, at};
}

bool usable(const platform::Slider* lever) {
  return lever && lever->interactable && lever->isActiveAndEnabled();
}

}  // namespace

void LevelControlKeys::Update() {
  holdSteering(leftButton, leftHeld_, eitherHeld(Key::Left, Key::A));
  holdSteering(rightButton, rightHeld_, eitherHeld(Key::Right, Key::D));
  if (eitherDown(Key::Up, Key::W)) stepLever(-1);
  if (eitherDown(Key::Down, Key::S)) stepLever(+1);
  if (Input::getKeyDown(Key::Space)) {
    if (platform::Slider* lever = gearLever.get(); usable(lever)) lever->setValue(kLeverStop);
  }
  if (Input::getKeyDown(Key::C)) {
    if (platform::Button* camera = cameraButton.get()) camera->click();
  }
  if (Input::getKeyDown(Key::P)) {
    if (platform::Button* pause = pauseButton.get()) pause->click();
  }
  if (Input::getKeyDown(Key::Enter)) {
    for (const auto& prompt : prompts) {
      if (platform::Button* b = prompt.get(); b && b->click()) break;
    }
  }
}

void LevelControlKeys::OnDisable() {
  holdSteering(leftButton, leftHeld_, false);
  holdSteering(rightButton, rightHeld_, false);
}

// A key goes down on a control only while it is on screen; a key let go always lets go, so a
// control hidden under a held key is still released.
void LevelControlKeys::holdSteering(platform::Ref<platform::PointerTarget>& button, bool& held,
                                    bool down) {
  platform::PointerTarget* target = button.get();
  if (!target || down == held) return;
  if (down && !target->isActiveAndEnabled()) return;
  held = down;
  const platform::PointerEvent e = pressAt(*target);
  if (down) {
    target->OnPointerDown(e);
  } else {
    target->OnPointerUp(e);
  }
}

// The lever's values run from full ahead (its least) to reverse (its greatest).
void LevelControlKeys::stepLever(int notches) {
  platform::Slider* lever = gearLever.get();
  if (!usable(lever)) return;
  lever->setValue(lever->value() + static_cast<float>(notches));
}

}  // namespace presentation
