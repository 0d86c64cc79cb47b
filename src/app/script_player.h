// Plays a script's steps into the game between frames: lever, steering, taps, presses, keys, drags
// and the answers to rewarded videos.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/script.h"

namespace app {

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<script::Step> steps) : steps_(std::move(steps)) {}

  // Runs every step due by `simSeconds` (the time the coming frame starts at) and moves drags
  // in flight. Called before each frame.
  void beforeFrame(double simSeconds);

 private:
  struct ActiveDrag {
    script::Drag drag;
    double startedAt;
  };

  void run(const script::Step& step, double simSeconds);
  void steer(script::Steer::Side side, int line);
  void releaseSteering();
  void advanceDrag(double simSeconds);

  std::vector<script::Step> steps_;
  std::size_t next_ = 0;
  bool backKeyHeld_ = false;
  std::optional<platform::Vector2> steerAt_;  // where the held steering button was pressed
  std::optional<ActiveDrag> drag_;
};

}  // namespace app
