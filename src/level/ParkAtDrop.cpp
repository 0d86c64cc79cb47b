// Docking at the drop pier; the area stays on, so every docking is checked again.
#include "level/ParkAtDrop.h"

#include "level/GameManager.h"
#include "level/ShipController.h"
#include "level/ShipResponse.h"
#include "state/StaticVariables.h"

namespace level {

void ParkAtDrop::Park() {
  freezeShip();
  state_.shallowWater = true;
  GameManager* manager = state_.gameManager.get();
  if (manager) manager->MyCarGui_Go();
  if (state_.AllStarsCollected) {
    if (ShipResponse* boat = state_.shipResponse.get()) boat->Call_PassengersToDrop();
    state::StaticVariables::sv_levelComplete = true;
  } else {
    state::StaticVariables::sv_levelFailed = true;
    if (manager) manager->LevelFail();
  }
}

}  // namespace level
