// Opening and running the level scene for a test.
#include "running_scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

#include "level/BackBorderCheck.h"
#include "level/ShipController.h"
#include "level/TimeManager.h"
#include "level/Trig_LC.h"
#include "platform/engine/time.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "presentation/CameraFollow.h"
#include "presentation/LevelFailPage.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/data/game_data.h"
#include "scenes/scene_catalog.h"
#include "state/StaticVariables.h"

namespace pages_test {

namespace {

const scenes::GameData& shippedData() {
  static const auto loaded = scenes::loadGameData(SATSFERRY_GAME_DATA_DIR);
  if (const auto* error = std::get_if<std::string>(&loaded)) ADD_FAILURE() << *error;
  static const scenes::GameData empty;
  const auto* data = std::get_if<scenes::GameData>(&loaded);
  return data ? *data : empty;
}

platform::GameObject* findAny(const platform::World& world, const std::string& name) {
  for (const auto& o : world.objects()) {
    if (!o->isDestroyed() && o->name() == name) return o.get();
  }
  return nullptr;
}

}  // namespace

RunningScene::RunningScene(int level, int ship) {
  ShipController::mSpeed = 0.0f;
  ShipController::mTargetSpeed = 0.0f;
  ShipController::shallowWater = false;
  BackBorderCheck::Is_Back = false;
  TimeManager::guiTime = 0.0f;
  TimeManager::timerfalse = false;
  Trig_LC::IsHit = false;
  GameManager::TOTALSCORE = 0;
  GameManager::LEVELSCORE = 0;
  GameManager::BONUSSCORE = 0;
  LevelFailPage::LvlFscore = 0;
  CameraFollow::camviewvalue = 0;
  platform::EventSystem::reset();
  platform::Input::reset();
  StaticVariables::my_levelSelected = level;
  StaticVariables::my_shipSelected = ship;
  platform::PlayerPrefs::install(settings);
  scenes::registerScenes(shippedData());
  world_ = std::make_unique<platform::World>();
  world_->addSystem(ui_);
  physics_ = std::make_unique<platform::PhysicsWorld>(*world_);
  world_->openScene(scenes::kAllLevelsScene);
}

RunningScene::~RunningScene() {
  physics_.reset();
  world_.reset();
  platform::PlayerPrefs::uninstall();
}

void RunningScene::run(int frames) {
  for (int i = 0; i < frames; ++i) world_->step(kFrame);
}

void RunningScene::tapKey(platform::Key key, bool hold) {
  platform::Input::pressKey(key);
  run(1);
  if (hold) return;
  platform::Input::releaseKey(key);
  run(1);
}

GameManager& RunningScene::manager() {
  if (!GameManager::Instance) throw std::runtime_error("no level controller");
  return *GameManager::Instance;
}

platform::GameObject& RunningScene::object(const std::string& name) {
  platform::GameObject* found = findAny(*world_, name);
  if (!found) throw std::runtime_error("no object \"" + name + "\"");
  return *found;
}

bool RunningScene::shown(const std::string& name) {
  const platform::GameObject* found = findAny(*world_, name);
  return found && found->activeInHierarchy();
}

std::string RunningScene::text(const std::string& labelName) {
  const auto* label = object(labelName).getComponent<platform::Text>();
  if (!label) throw std::runtime_error("\"" + labelName + "\" is no label");
  return label->text;
}

}  // namespace pages_test
