// Holding a control down.
#include "scenes/all_levels/hold_to_repeat.h"

namespace scenes {

void HoldToRepeat::OnPointerDown(const platform::PointerEvent& e) {
  held_ = true;
  EventTrigger::OnPointerDown(e);
}

void HoldToRepeat::OnPointerUp(const platform::PointerEvent& e) {
  held_ = false;
  EventTrigger::OnPointerUp(e);
}

void HoldToRepeat::Update() {
  if (held_) whileHeld.invoke();
}

}  // namespace scenes
