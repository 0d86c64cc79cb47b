// A small level scene for tests: a GameManager with its UI groups, sounds, lever, clock and boat.
#pragma once

#include <string>
#include <vector>

#include "ads/watchvideo.h"
#include "level/BackBorderCheck.h"
#include "level/GameManager.h"
#include "level/GameShip.h"
#include "level/GearSystem.h"
#include "level/ShipController.h"
#include "level/TimeManager.h"
#include "level/Trig_LC.h"
#include "menus/ButtonsHandler.h"
#include "platform/audio/audio.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "presentation/CameraFollow.h"
#include "presentation/CraneCameraControl.h"
#include "state/StaticVariables.h"

namespace level_test {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kBoatTurnRate = 40.0f;  // degrees per second at steering 1

// Every process-wide field the level code reads, back to a fresh process's values.
inline void resetSharedState() {
  GameManager::Instance = nullptr;
  GameManager::TOTALSCORE = 0;
  GameManager::LEVELSCORE = 0;
  GameManager::BONUSSCORE = 0;
  GameManager::Is_GameStart = false;
  GameManager::Is_DriveStart = false;
  GameManager::PresentLevel = 0;
  GameManager::targetRing = 0;
  GameManager::AllStarsCollected = false;
  GameManager::AI_Ship.reset();
  ShipController::mSpeed = 0.0f;
  ShipController::mTargetSpeed = 0.0f;
  ShipController::shallowWater = false;
  BackBorderCheck::Is_Back = false;
  GearSystem::mi_gearValue = 2;
  TimeManager::guiTime = 0.0f;
  TimeManager::timerfalse = false;
  TimeManager::text.clear();
  Trig_LC::IsHit = false;
  CameraFollow::camviewvalue = 0;
  watchvideo::Ship.reset();
  watchvideo::ShipPosi = platform::Vector3{0.0f};
  watchvideo::ShipRot = platform::Quaternion{1.0f, 0.0f, 0.0f, 0.0f};
  StaticVariables::sv_levelComplete = false;
  StaticVariables::sv_levelFailed = false;
  StaticVariables::sv_LoadScene.clear();
  StaticVariables::sv_goToLvl = false;
}

// The boat every ship template builds: tagged "Vehicle", with its stats, drive model and body.
inline platform::GameObject& buildBoat() {
  platform::GameObject& boat = platform::GameObject::create("Boat");
  boat.setTag("Vehicle");
  boat.addComponent<GameShip>().maxTurningSpeed = kBoatTurnRate;
  boat.addComponent<ShipController>().controlledByInput = true;
  platform::Rigidbody& body = boat.addComponent<platform::Rigidbody>();
  body.setUseGravity(false);
  return boat;
}

class LevelScene {
 public:
  explicit LevelScene(int level = 1, int ship = 1) {
    platform::PlayerPrefs::install(store);
    resetSharedState();
    StaticVariables::my_levelSelected = level;
    StaticVariables::my_shipSelected = ship;
    world.addSystem(ui);
    platform::World::Batch batch(world);
    build();
  }
  ~LevelScene() {
    world.removeSystem(ui);
    platform::PlayerPrefs::uninstall();
  }
  LevelScene(const LevelScene&) = delete;
  LevelScene& operator=(const LevelScene&) = delete;

  void frames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) world.step(seconds);
  }
  void runFor(float seconds, float frame = kFrame) {
    frames(static_cast<int>(seconds / frame + 0.5f), frame);
  }

  platform::GameObject& boat() const { return *manager->my_playerShip; }
  ShipController& drive() const { return *boat().getComponent<ShipController>(); }
  bool shown(const platform::Ref<platform::GameObject>& page) const {
    return page && page->activeInHierarchy();
  }
  int stored(std::string_view key) const { return store.getInt(key).value_or(-1); }

  platform::MemorySettingsStore store;
  platform::World world;
  platform::UiSystem ui;
  GameManager* manager = nullptr;
  TimeManager* clock = nullptr;
  platform::Slider* lever = nullptr;

 private:
  platform::GameObject& page(const char* name) { return platform::GameObject::create(name); }

  void build() {
    for (const char* name : {"Play_BGS", "LF_BGS", "LC_BGS", "Accel_BGS"}) {
      platform::GameObject::create(name).addComponent<platform::AudioSource>();
    }
    platform::GameObject& leverObject = platform::GameObject::create("Lever");
    leverObject.setTag("GearBox");
    lever = &leverObject.addComponent<platform::Slider>();
    lever->minValue = 0.0f;
    lever->maxValue = 3.0f;
    lever->wholeNumbers = true;
    lever->setValue(2.0f);
    leverObject.addComponent<GearSystem>();
    platform::GameObject::create("ButtonsEventHandler").addComponent<menus::ButtonsHandler>();
    platform::GameObject::create("SwipeCamera").addComponent<CraneCameraControl>();

    platform::GameObject& managerObject = platform::GameObject::create("GameManager");
    manager = &managerObject.addComponent<GameManager>();
    for (int i = 1; i <= 20; ++i) {
      manager->Levels.emplace_back("Level" + std::to_string(i), [i]() -> platform::GameObject& {
        platform::GameObject& root = platform::GameObject::create("Level" + std::to_string(i));
        root.setActive(false);
        return root;
      });
    }
    manager->shipTemplates.emplace_back("Ship1",
                                        []() -> platform::GameObject& { return buildBoat(); });
    manager->Controls_UI = page("Controls");
    manager->TaskDisplay_UI = page("TaskDisplay");
    manager->LevelFail_UI = page("LevelFail");
    manager->LevelComplete_UI = page("LevelComplete");
    manager->Pause_UI = page("Pause");
    manager->WatchVideoPage = page("WatchVideo");
    manager->SharePopUp = page("SharePopUp");
    manager->FBSharePopup = page("FBSharePopup");
    manager->mySteer_Slider = {page("SteerLeft"), page("SteerRight")};
    manager->TargetText = page("TargetText").addComponent<platform::Text>();
    manager->TaskTest = page("TaskTest").addComponent<platform::Text>();

    clock = &platform::GameObject::create("Clock").addComponent<TimeManager>();
  }
};

}  // namespace level_test
