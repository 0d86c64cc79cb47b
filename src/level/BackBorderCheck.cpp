// Stern sensor contacts with borders.
#include "level/BackBorderCheck.h"

#include "level/ShipController.h"
#include "platform/engine/game_object.h"

void BackBorderCheck::OnTriggerEnter(platform::GameObject& other) {
  if (!other.compareTag("Border")) return;
  Is_Back = true;
  ShipController::shallowWater = true;
  ShipController::mSpeed = 0.0f;
}

void BackBorderCheck::OnTriggerExit(platform::GameObject& other) {
  if (!other.compareTag("Border")) return;
  Is_Back = false;
  ShipController::shallowWater = false;
}
