// The gear lever's spring back to stop.
#include "level/ResetValue.h"

#include "level/GearSystem.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/ui/controls.h"

namespace level {

void ResetValue::Start() {
  auto* lever = gameObject().getComponent<platform::Slider>();
  if (!lever) {
    Log::warning("\"{}\" has no slider to spring back", gameObject().name());
    return;
  }
  lever->onPointerUp.addListener([&state = state_](const platform::PointerEvent&) {
    GearSystem* gear = state.gear.get();
    if (!gear) return;
    if (auto* slider = gear->gearSlider.get()) slider->setValue(2.0f);
  });
}

}  // namespace level
