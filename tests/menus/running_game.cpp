// Opening scenes of the game for a test.
#include "running_game.h"

#include <gtest/gtest.h>

#include "../scenes/running_level.h"

#include <cmath>
#include <stdexcept>

#include "level/ShipController.h"
#include "level/TimeManager.h"
#include "level/Trig_LC.h"
#include "platform/audio/audio.h"
#include "platform/engine/application.h"
#include "platform/input/input.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/touch_screen_keyboard.h"
#include "scenes/scene_catalog.h"
#include "state/PlayerSettings.h"
#include "state/StaticVariables.h"

namespace menus_test {

RunningGame::RunningGame() : RunningGame(settings_) {}

RunningGame::RunningGame(platform::SettingsStore& settings) {
  state::StaticVariables::sv_LoadScene.clear();
  state::StaticVariables::sv_goToLvl = false;
  state::StaticVariables::sv_goToMenu = false;
  state::StaticVariables::my_levelSelected = 0;
  state::StaticVariables::my_shipSelected = 0;
  state::StaticVariables::sv_levelComplete = false;
  state::StaticVariables::sv_levelFailed = false;
  state::StaticVariables::sv_soundOff = false;
  platform::Audio::setMasterVolume(1.0f);
  platform::TouchScreenKeyboard::open().active = false;
  platform::EventSystem::reset();
  platform::Input::reset();
  platform::Application::reset();
  platform::PlayerPrefs::install(settings);
  // The desktop settings as the store holds them: the defaults on a fresh one.
  state::PlayerSettings::Load();
  scenes::registerScenes(scenes_test::shippedData());
  world_ = std::make_unique<platform::World>();
  world_->addSystem(ui_);
  physics_ = std::make_unique<platform::PhysicsWorld>(*world_);
}

RunningGame::~RunningGame() {
  physics_.reset();
  world_.reset();
  platform::PlayerPrefs::uninstall();
}

void RunningGame::open(const std::string& scene) {
  if (!world_->openScene(scene)) ADD_FAILURE() << "no scene " << scene;
}

void RunningGame::run(float seconds, float dt) {
  const int frames = static_cast<int>(std::lround(seconds / dt));
  for (int i = 0; i < frames; ++i) world_->step(dt);
}

void RunningGame::press(const std::string& name) {
  EXPECT_TRUE(platform::EventSystem::pressByName(name)) << "no active control " << name;
}

void RunningGame::pressBack() {
  platform::Input::pressKey(platform::Key::Back);
  frame();
  platform::Input::releaseKey(platform::Key::Back);
}

platform::GameObject& RunningGame::object(const std::string& name) {
  for (const auto& o : world_->objects()) {
    if (!o->isDestroyed() && o->name() == name) return *o;
  }
  throw std::runtime_error("no object named " + name);
}

bool RunningGame::shown(const std::string& name) {
  return object(name).activeInHierarchy();
}

}  // namespace menus_test
