// Opening the level scene for a test.
#include "running_level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "platform/input/input.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/event_system.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/scene_catalog.h"
#include "state/StaticVariables.h"

namespace scenes_test {

const scenes::GameData& shippedData() {
  static const auto loaded = scenes::loadGameData(SATSFERRY_GAME_DATA_DIR);
  if (const auto* error = std::get_if<std::string>(&loaded)) ADD_FAILURE() << *error;
  static const scenes::GameData empty;
  const auto* data = std::get_if<scenes::GameData>(&loaded);
  return data ? *data : empty;
}

bool TriggerLog::sawName(const std::string& name) const {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool TriggerLog::sawTag(const std::string& tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

RunningLevel::RunningLevel(int level, int ship) {
  platform::EventSystem::reset();
  platform::Input::reset();
  state::StaticVariables::my_levelSelected = level;
  state::StaticVariables::my_shipSelected = ship;
  platform::PlayerPrefs::install(settings_);
  scenes::registerScenes(shippedData());
  world_ = std::make_unique<platform::World>();
  world_->addSystem(ui_);
  physics_ = std::make_unique<platform::PhysicsWorld>(*world_);
  world_->openScene(scenes::kAllLevelsScene);
}

RunningLevel::~RunningLevel() {
  physics_.reset();
  world_.reset();
  platform::PlayerPrefs::uninstall();
}

void RunningLevel::run(int frames) {
  for (int i = 0; i < frames; ++i) world_->step(kFrame);
}

platform::GameObject& RunningLevel::boat() {
  platform::GameObject* boat = world_->findWithTag("Vehicle");
  if (!boat) throw std::runtime_error("no boat in the scene");
  return *boat;
}

level::GameManager& RunningLevel::manager() {
  if (!testLevel().gameManager.get()) throw std::runtime_error("no level controller");
  return *testLevel().gameManager.get();
}

platform::GameObject& RunningLevel::object(const std::string& name) {
  platform::GameObject* found = world_->find(name);
  if (!found) throw std::runtime_error("no active object \"" + name + "\"");
  return *found;
}

void RunningLevel::placeBoat(platform::Vector3 position, float yaw) {
  boat().transform().setPositionAndRotation(position, platform::eulerDegrees(0.0f, yaw, 0.0f));
  testLevel().mSpeed = 0.0f;
  testLevel().mTargetSpeed = 0.0f;
}

}  // namespace scenes_test
