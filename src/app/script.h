// Timed input for a headless run: one "<seconds> <action> [args]" per line.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "app/autopilot/autopilot_goal.h"
#include "platform/engine/math.h"

namespace app::script {

struct Gear {
  int position;  // 0 full ahead, 1 slow ahead, 2 stop, 3 reverse
};
struct Steer {
  enum class Side { Left, Right, Release } side;
};
struct Tap {};
struct Press {
  std::string name;  // object name of the UI control
};
struct KeyBack {};
struct Drag {
  platform::Vector2 from{0.0f}, to{0.0f};  // screen pixels, origin bottom left
  double seconds = 0.0;
};
struct Video {
  bool finish;  // finish or close the next rewarded video
};

// The built-in driver takes over the level scene that is open, or the next one to open; the
// script's clock holds until that level is won or failed.
struct AutopilotDrive {
  AutopilotGoal goal;
};
// The script's clock holds until the scene of this name is open.
struct WaitScene {
  std::string name;
};
// The script's clock holds until an active UI control of this name is on screen.
struct WaitControl {
  std::string name;
};
// The run ends after this frame, as when the player quits the game.
struct Quit {};
// The coming frame is kept as a PNG in this file.
struct Screenshot {
  std::filesystem::path file;
};

using Action = std::variant<Gear, Steer, Tap, Press, KeyBack, Drag, Video, AutopilotDrive,
                            WaitScene, WaitControl, Quit, Screenshot>;

struct Step {
  // Seconds on the script's clock: simulated time since the run started, less the time held by
  // waits and autopilot drives.
  double at = 0.0;
  int line = 0;
  Action action;
};

// The steps in time order (lines of equal time keep their order). Blank lines and lines
// starting with '#' are skipped.
struct Parsed {
  std::vector<Step> steps;
  std::string error;  // set when a line does not parse: names the file, the line and the problem
};

Parsed parse(const std::string& text, const std::string& fileName);
Parsed load(const std::filesystem::path& file);

}  // namespace app::script
