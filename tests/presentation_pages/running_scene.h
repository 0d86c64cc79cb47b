// The "AllLevels" scene from the shipped data, running in memory for the page and key tests.
#pragma once

#include <string>

#include "../scenes/running_level.h"
#include "platform/input/input.h"

namespace pages_test {

class RunningScene : public scenes_test::RunningLevel {
 public:
  explicit RunningScene(int level, int ship = 1) : RunningLevel(level, ship) {}

  // Frames of game time; with the time scale at 0 they still pass as frames.
  void runFor(float seconds) { run(static_cast<int>(seconds / kFrame + 0.5f)); }
  // One frame with `key` going down, and, unless `hold`, one more with it going up.
  void tapKey(platform::Key key, bool hold = false);

  // The object of that name, active or not; a test fails on a missing one.
  platform::GameObject& object(const std::string& name);
  bool shown(const std::string& name);
  std::string text(const std::string& labelName);
};

}  // namespace pages_test
