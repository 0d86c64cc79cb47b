// Bow sensor contacts with borders.
#include "level/FrontBorderCheck.h"

#include "level/ShipController.h"
#include "platform/engine/game_object.h"

namespace level {

void FrontBorderCheck::OnTriggerEnter(platform::GameObject& other) {
  if (other.compareTag("Border")) state_.shallowWater = true;
}

void FrontBorderCheck::OnTriggerExit(platform::GameObject& other) {
  if (other.compareTag("Border")) state_.shallowWater = false;
}

}  // namespace level
