// Stern sensor contacts with borders.
#include "level/BackBorderCheck.h"

#include "level/ShipController.h"
#include "platform/engine/game_object.h"

namespace level {

void BackBorderCheck::OnTriggerEnter(platform::GameObject& other) {
  if (!other.compareTag("Border")) return;
  state_.Is_Back = true;
  state_.shallowWater = true;
  state_.mSpeed = 0.0f;
}

void BackBorderCheck::OnTriggerExit(platform::GameObject& other) {
  if (!other.compareTag("Border")) return;
  state_.Is_Back = false;
  state_.shallowWater = false;
}

}  // namespace level
