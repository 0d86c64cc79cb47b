// The gear lever's spring back to stop.
#include "level/ResetValue.h"

#include "level/GearSystem.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/ui/controls.h"

void ResetValue::Start() {
  auto* lever = gameObject().getComponent<platform::Slider>();
  if (!lever) {
    Log::warning("\"{}\" has no slider to spring back", gameObject().name());
    return;
  }
  lever->onPointerUp.addListener([](const platform::PointerEvent&) {
    if (!GearSystem::Instance) return;
    if (auto* slider = GearSystem::Instance->gearSlider.get()) slider->setValue(2.0f);
  });
}
