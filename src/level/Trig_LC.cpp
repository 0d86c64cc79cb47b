// The crash: sound, camera orbit, the boat stopped and the failure scheduled.
#include "level/Trig_LC.h"

#include "level/GameManager.h"
#include "level/ShipController.h"
#include "level/boat_hold.h"
#include "level/level_sounds.h"
#include "platform/engine/game_object.h"
#include "state/StaticVariables.h"

namespace level {

namespace {

constexpr float kFailDelay = 5.0f;

}  // namespace

void Trig_LC::Start() {
  Hit_BGS = findSound("Hit_BGS");
}

void Trig_LC::OnCollisionEnter(const platform::Collision& collision) {
  platform::GameObject& boat = collision.other;
  if (!boat.compareTag("Vehicle")) return;
  state_.IsHit = true;
  playSound(Hit_BGS);
  GameManager* manager = state_.gameManager.get();
  if (manager) {
    manager->onCrashed.invoke();
    manager->MyCarGui_Go();
  }
  setFrozen(&gameObject(), true);
  state_.AI_Ship = gameObject();
  if (auto* drive = boat.getComponent<ShipController>()) drive->setEnabled(false);
  state::StaticVariables::sv_levelFailed = true;
  if (manager) manager->Invoke("LevelFail", kFailDelay);
}

}  // namespace level
