// Plays a script's steps into the game between frames: lever, steering, taps, presses, keys, drags,
// the answers to rewarded videos, autopilot drives and waits for a scene or a control.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "app/frame_shots.h"
#include "app/script.h"

namespace app {

class ScriptPlayer {
 public:
  // `shots` takes the pictures of "screenshot" steps; without it they are logged and skipped.
  explicit ScriptPlayer(std::vector<script::Step> steps, FrameShots* shots = nullptr)
      : steps_(std::move(steps)), shots_(shots) {}

  // Runs every step due by `simSeconds` (the time the coming frame starts at), moves drags in
  // flight and lets a driving autopilot set the controls. Called before each frame.
  void beforeFrame(double simSeconds);

 private:
  struct ActiveDrag {
    script::Drag drag;
    double startedAt;
  };
  // An autopilot step: the driver is made once its level scene is open.
  struct Drive {
    AutopilotGoal goal;
    int line;
    std::optional<Autopilot> driver;
    std::size_t scene = 0;  // the level's place in the scene history
    double since = 0.0;     // when it took over, in simulated seconds
  };
  // A step that holds the script's clock, and the clock's reading it resumes from.
  struct Hold {
    double at;
    std::optional<std::string> scene;    // waiting for this scene
    std::optional<std::string> control;  // or for this control; else for the drive to end
  };

  void run(const script::Step& step, double simSeconds);
  void steer(script::Steer::Side side, int line);
  void releaseSteering();
  void advanceDrag(double simSeconds);
  // Drives the level while the autopilot has it; true once that level has ended.
  bool driveLevel(double simSeconds);
  void endHold(double simSeconds);

  std::vector<script::Step> steps_;
  FrameShots* shots_;
  std::size_t next_ = 0;
  double heldSeconds_ = 0.0;  // simulated time the script's clock has stood still
  std::optional<Hold> hold_;
  std::optional<Drive> drive_;
  bool backKeyHeld_ = false;
  std::optional<platform::Vector2> steerAt_;  // where the held steering button was pressed
  std::optional<ActiveDrag> drag_;
};

}  // namespace app
