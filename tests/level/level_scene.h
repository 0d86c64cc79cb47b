// A small level scene for tests: a GameManager with its UI groups, sounds, lever, clock and boat.
#pragma once

#include <string>
#include <vector>

#include "level/GameManager.h"
#include "level/GameShip.h"
#include "level/GearSystem.h"
#include "level/ShipController.h"
#include "level/TimeManager.h"
#include "menus/ButtonsHandler.h"
#include "platform/audio/audio.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "presentation/CraneCameraControl.h"
#include "state/StaticVariables.h"
#include "test_level.h"

namespace level_test {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kBoatTurnRate = 40.0f;  // degrees per second at steering 1

// The hand-off between scenes, back to a fresh process's values.
inline void resetSharedState() {
  state::StaticVariables::sv_levelComplete = false;
  state::StaticVariables::sv_levelFailed = false;
  state::StaticVariables::sv_LoadScene.clear();
  state::StaticVariables::sv_goToLvl = false;
}

// The boat every ship template builds: tagged "Vehicle", with its stats, drive model and body.
inline platform::GameObject& buildBoat(level::LevelState& state) {
  platform::GameObject& boat = platform::GameObject::create("Boat");
  boat.setTag("Vehicle");
  boat.addComponent<level::GameShip>().maxTurningSpeed = kBoatTurnRate;
  boat.addComponent<level::ShipController>(state).controlledByInput = true;
  platform::Rigidbody& body = boat.addComponent<platform::Rigidbody>();
  body.setUseGravity(false);
  return boat;
}

class LevelScene {
 public:
  explicit LevelScene(int level = 1, int ship = 1) {
    platform::PlayerPrefs::install(store);
    resetSharedState();
    state::StaticVariables::my_levelSelected = level;
    state::StaticVariables::my_shipSelected = ship;
    world.addSystem(ui);
    platform::World::Batch batch(world);
    build(world.makeSceneValue<level::LevelState>());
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
  level::ShipController& drive() const { return *boat().getComponent<level::ShipController>(); }
  bool shown(const platform::Ref<platform::GameObject>& page) const {
    return page && page->activeInHierarchy();
  }
  int stored(std::string_view key) const { return store.getInt(key).value_or(-1); }
  level::LevelState& state() const { return manager->state(); }

  platform::MemorySettingsStore store;
  platform::World world;
  platform::UiSystem ui;
  level::GameManager* manager = nullptr;
  level::TimeManager* clock = nullptr;
  presentation::CraneCameraControl* swipe = nullptr;
  platform::Slider* lever = nullptr;

 private:
  platform::GameObject& page(const char* name) { return platform::GameObject::create(name); }

  void build(level::LevelState& state) {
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
    leverObject.addComponent<level::GearSystem>(state);
    auto& buttons =
        platform::GameObject::create("ButtonsEventHandler").addComponent<menus::ButtonsHandler>();
    swipe = &platform::GameObject::create("SwipeCamera")
                 .addComponent<presentation::CraneCameraControl>();

    platform::GameObject& managerObject = platform::GameObject::create("GameManager");
    manager = &managerObject.addComponent<level::GameManager>(state);
    buttons.levelController = manager;
    manager->onBackKey.addListener([&buttons](level::LevelBackKey key) {
      if (key == level::LevelBackKey::Home) buttons.Home_Pressed();
      if (key == level::LevelBackKey::Resume) buttons.Resume_Pressed();
      if (key == level::LevelBackKey::Pause) buttons.Pause_Pressed();
    });
    manager->onCrashed.addListener([this] { swipe->islevelFial = true; });
    for (int i = 1; i <= 20; ++i) {
      manager->Levels.emplace_back("Level" + std::to_string(i), [i]() -> platform::GameObject& {
        platform::GameObject& root = platform::GameObject::create("Level" + std::to_string(i));
        root.setActive(false);
        return root;
      });
    }
    manager->shipTemplates.emplace_back(
        "Ship1", [&state]() -> platform::GameObject& { return buildBoat(state); });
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

    clock = &platform::GameObject::create("Clock").addComponent<level::TimeManager>(state);
  }
};

}  // namespace level_test
