// A running "AllLevels" scene from the shipped data: world, UI, physics and settings in memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../level/test_level.h"
#include "level/GameManager.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/ui/ui_system.h"
#include "scenes/data/game_data.h"

namespace scenes_test {

// The data folder of the source tree, loaded once; a load error fails the test that asks.
const scenes::GameData& shippedData();

// The process-wide level state of a fresh start: boat speed, clock, crash flag, scores, view.

// Notes the objects whose triggers the component's colliders enter.
class TriggerLog : public platform::Component {
 public:
  std::vector<std::string> names;  // the other objects' names
  std::vector<std::string> tags;   // and tags, in the order they came
  void OnTriggerEnter(platform::GameObject& other) override {
    names.push_back(other.name());
    tags.push_back(other.tag());
  }
  bool sawName(const std::string& name) const;
  bool sawTag(const std::string& tag) const;
  void clear() {
    names.clear();
    tags.clear();
  }
};

class RunningLevel {
 public:
  // Opens the scene with `level` and `ship` chosen, after resetting the process-wide level state.
  RunningLevel(int level, int ship);
  ~RunningLevel();
  RunningLevel(const RunningLevel&) = delete;
  RunningLevel& operator=(const RunningLevel&) = delete;

  void run(int frames);
  static constexpr float kFrame = 0.02f;

  platform::World& world() { return *world_; }
  platform::GameObject& boat();
  level::GameManager& manager();
  platform::GameObject& object(const std::string& name);
  // Puts the boat at `position` on the water facing `yaw` degrees, at rest.
  void placeBoat(platform::Vector3 position, float yaw);

 private:
  platform::MemorySettingsStore settings_;
  std::unique_ptr<platform::World> world_;
  platform::UiSystem ui_;
  std::unique_ptr<platform::PhysicsWorld> physics_;
};

}  // namespace scenes_test
