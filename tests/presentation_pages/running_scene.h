// The "AllLevels" scene from the shipped data, running in memory for the page and key tests.
#pragma once

#include <memory>
#include <string>

#include "level/GameManager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/ui/ui_system.h"

namespace pages_test {

class RunningScene {
 public:
  static constexpr float kFrame = 0.02f;

  // Opens the level with the process-wide level state of a fresh start.
  explicit RunningScene(int level, int ship = 1);
  ~RunningScene();
  RunningScene(const RunningScene&) = delete;
  RunningScene& operator=(const RunningScene&) = delete;

  void run(int frames);
  // Frames of game time; with the time scale at 0 they still pass as frames.
  void runFor(float seconds) { run(static_cast<int>(seconds / kFrame + 0.5f)); }
  // One frame with `key` going down, and, unless `hold`, one more with it going up.
  void tapKey(platform::Key key, bool hold = false);

  GameManager& manager();
  // The object of that name, active or not; a test fails on a missing one.
  platform::GameObject& object(const std::string& name);
  bool shown(const std::string& name);
  std::string text(const std::string& labelName);

  platform::MemorySettingsStore settings;

 private:
  std::unique_ptr<platform::World> world_;
  platform::UiSystem ui_;
  std::unique_ptr<platform::PhysicsWorld> physics_;
};

}  // namespace pages_test
