// The crash: sound, camera orbit, the boat stopped and the failure scheduled.
#include "level/Trig_LC.h"

#include "level/GameManager.h"
#include "level/ShipController.h"
#include "level/boat_hold.h"
#include "level/level_sounds.h"
#include "platform/engine/game_object.h"
#include "presentation/CraneCameraControl.h"
#include "state/StaticVariables.h"

namespace {

constexpr float kFailDelay = 5.0f;

}  // namespace

void Trig_LC::Start() {
  Instance = this;
  // A level starts uncrashed.
  IsHit = false;
  Hit_BGS = findSound("Hit_BGS");
}

void Trig_LC::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Trig_LC::OnCollisionEnter(const platform::Collision& collision) {
  platform::GameObject& boat = collision.other;
  if (!boat.compareTag("Vehicle")) return;
  IsHit = true;
  playSound(Hit_BGS);
  if (CraneCameraControl* swipe = CraneCameraControl::obj) swipe->islevelFial = true;
  GameManager* manager = GameManager::Instance;
  if (manager) manager->MyCarGui_Go();
  setFrozen(&gameObject(), true);
  GameManager::AI_Ship = gameObject();
  if (auto* drive = boat.getComponent<ShipController>()) drive->setEnabled(false);
  StaticVariables::sv_levelFailed = true;
  if (manager) manager->Invoke("LevelFail", kFailDelay);
}
