// A press-and-hold control: its action runs every frame while a pointer holds it down.
#pragma once

#include "platform/ui/controls.h"

namespace scenes {

// The press and release listeners of EventTrigger still run; `whileHeld` runs in every Update
// between them. Hiding the control lets go of it.
class HoldToRepeat : public platform::EventTrigger {
 public:
  platform::UiEvent<> whileHeld;

  bool held() const { return held_; }

  void OnPointerDown(const platform::PointerEvent& e) override;
  void OnPointerUp(const platform::PointerEvent& e) override;
  void Update() override;
  void OnDisable() override { held_ = false; }

 private:
  bool held_ = false;
};

}  // namespace scenes
