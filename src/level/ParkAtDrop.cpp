// Docking at the drop pier; the area stays on, so every docking is checked again.
#include "level/ParkAtDrop.h"

#include "level/GameManager.h"
#include "level/ShipController.h"
#include "level/ShipResponse.h"
#include "state/StaticVariables.h"

void ParkAtDrop::Park() {
  freezeShip();
  ShipController::shallowWater = true;
  GameManager* manager = GameManager::Instance;
  if (manager) manager->MyCarGui_Go();
  if (GameManager::AllStarsCollected) {
    if (ShipResponse::Instance) ShipResponse::Instance->Call_PassengersToDrop();
    StaticVariables::sv_levelComplete = true;
  } else {
    StaticVariables::sv_levelFailed = true;
    if (manager) manager->LevelFail();
  }
}
