// A fresh game for each test: settings in memory, a world with UI and physics, a clock the test
// moves, and the hand-off fields and store statics as a new process has them.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/ui/ui_system.h"

namespace menus_store_tests {

class FreshGame {
 public:
  FreshGame();
  ~FreshGame();
  FreshGame(const FreshGame&) = delete;
  FreshGame& operator=(const FreshGame&) = delete;

  // The run's ad layer, its loads answered at once and its videos watched to the end unless an
  // answer is queued; call before opening a scene.
  void withAds();
  // A new world, as a scene change gives; the settings and the clock stay.
  void restart();
  // A canvas to build pages on, in a batch so the pages wake once they are whole.
  platform::GameObject& canvas();
  void run(float seconds, float dt = 0.02f);
  // Taps the active control named `name`; fails the test when there is none.
  void press(const std::string& name);
  // The object named `name`, active or not; fails the test when there is none.
  platform::GameObject& object(const std::string& name);

  platform::MemorySettingsStore store;
  std::chrono::local_seconds now;
  std::unique_ptr<platform::World> world;

 private:
  platform::UiSystem ui_;
  std::unique_ptr<platform::PhysicsWorld> physics_;
};

}  // namespace menus_store_tests
