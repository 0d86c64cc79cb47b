// A running game from the shipped data, settings in memory: opens a scene, steps frames and
// presses controls by name, after resetting the hand-off fields and the level's shared state.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/ui/ui_system.h"
#include "scenes/data/game_data.h"

namespace menus_test {

class RunningGame {
 public:
  RunningGame();
  // A game on `settings`, which outlives it: a second game on the same store is a relaunch.
  explicit RunningGame(platform::SettingsStore& settings);
  ~RunningGame();
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  void open(const std::string& scene);
  // Steps whole frames of `dt` until `seconds` of frame time have passed.
  void run(float seconds, float dt = kFrame);
  void frame(float dt = kFrame) { world_->step(dt); }
  // Taps the active control named `name`; fails the test when there is none.
  void press(const std::string& name);
  void pressBack();

  platform::World& world() { return *world_; }
  const std::string& scene() const { return world_->activeSceneName(); }
  // The object named `name`, active or not; fails the test when there is none.
  platform::GameObject& object(const std::string& name);
  bool shown(const std::string& name);
  // The component `T` of the object named `name`; fails the test when there is none.
  template <class T>
  T& component(const std::string& name) {
    T* found = object(name).getComponent<T>();
    if (!found) throw std::runtime_error("no such component on " + name);
    return *found;
  }

  static constexpr float kFrame = 0.02f;

 private:
  platform::MemorySettingsStore settings_;
  std::unique_ptr<platform::World> world_;
  platform::UiSystem ui_;
  std::unique_ptr<platform::PhysicsWorld> physics_;
};

}  // namespace menus_test
