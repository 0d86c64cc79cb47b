// Turning script steps into the same pointer, key and lever input a player gives, handing levels
// to the autopilot and holding the script's clock while it drives or a scene or control is awaited.
#include "app/script_player.h"

#include <algorithm>

#include "ads/MaxSdk.h"
#include "app/level_controls.h"
#include "app/open_level.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/all_levels/level_ui.h"
#include "state/StaticVariables.h"

namespace app {

namespace {

// Each kind of script input has a finger of its own, so a drag and a held button can overlap.
constexpr int kSteerPointer = 101;
constexpr int kTapPointer = 102;
constexpr int kDragPointer = 103;
// Steps due within this of the frame's start run before it: 0.1 s at a dt of 0.02 is frame 5.
constexpr double kDueTolerance = 1e-7;

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

platform::Vector2 screenCentre() {
  return {0.5f * static_cast<float>(platform::Screen::width()),
          0.5f * static_cast<float>(platform::Screen::height())};
}

// Won (the complete page is up) or failed (the continue offer or the fail page is).
bool levelOver(const level::GameManager& level) {
  const platform::GameObject* page = level.LevelComplete_UI.get();
  return state::StaticVariables::sv_levelFailed || (page && page->activeInHierarchy());
}

}  // namespace

void ScriptPlayer::beforeFrame(double simSeconds) {
  if (backKeyHeld_) {
    platform::Input::releaseKey(platform::Key::Back);
    backKeyHeld_ = false;
  }
  advanceDrag(simSeconds);
  // A step that holds the clock may end its hold in the frame it runs: a scene already open, a
  // level already over. The steps after it then run at once if due.
  for (;;) {
    if (drive_ && driveLevel(simSeconds)) {
      drive_.reset();
      endHold(simSeconds);
    }
    if (hold_ && hold_->scene && platform::SceneManager::activeSceneName() == *hold_->scene) {
      endHold(simSeconds);
    }
    if (hold_ && hold_->control && platform::EventSystem::controlIsActive(*hold_->control)) {
      endHold(simSeconds);
    }
    if (hold_ || next_ == steps_.size() ||
        steps_[next_].at > simSeconds - heldSeconds_ + kDueTolerance) {
      return;
    }
    run(steps_[next_++], simSeconds);
  }
}

bool ScriptPlayer::driveLevel(double simSeconds) {
  Drive& drive = *drive_;
  const auto& history = platform::SceneManager::history();
  if (!drive.driver) {
    if (platform::SceneManager::activeSceneName() != scenes::kAllLevelsScene) return false;
    drive.driver.emplace(drive.goal, state::StaticVariables::my_levelSelected);
    drive.scene = history.size();
    drive.since = simSeconds;
    Log::info("script line {}: the autopilot takes level {}", drive.line,
              state::StaticVariables::my_levelSelected);
  }
  if (history.size() != drive.scene) return true;
  // Until the level controller wakes, the flags may still tell of the level before.
  const level::GameManager* level = openLevelController();
  const bool over = level && levelOver(*level);
  // On the last frame too: seeing the level over, the driver lets go of the controls.
  drive.driver->beforeFrame(simSeconds - drive.since);
  return over;
}

void ScriptPlayer::endHold(double simSeconds) {
  heldSeconds_ = simSeconds - hold_->at;
  hold_.reset();
}

void ScriptPlayer::run(const script::Step& step, double simSeconds) {
  std::visit(
      Overloaded{
          [&](const script::Gear& gear) {
            platform::Slider* lever = gearLever();
            if (!lever) {
              Log::warning("script line {}: no gear lever in scene", step.line);
              return;
            }
            setGearLever(*lever, static_cast<float>(gear.position));
          },
          [&](const script::Steer& s) { steer(s.side, step.line); },
          [&](const script::Tap&) {
            platform::EventSystem::pointerDown(kTapPointer, screenCentre());
            platform::EventSystem::pointerUp(kTapPointer, screenCentre());
          },
          [&](const script::Press& press) {
            if (!platform::EventSystem::pressByName(press.name)) {
              Log::warning("script line {}: no active control named \"{}\"", step.line, press.name);
            }
          },
          [&](const script::KeyBack&) {
            platform::Input::pressKey(platform::Key::Back);
            backKeyHeld_ = true;
          },
          [&](const script::Drag& drag) {
            if (drag_) platform::EventSystem::pointerUp(kDragPointer, drag_->drag.to);
            drag_ = ActiveDrag{drag, simSeconds};
            platform::EventSystem::pointerDown(kDragPointer, drag.from);
          },
          [&](const script::Video& video) { ads::MaxSdk::AnswerNextRewardedVideo(video.finish); },
          [&](const script::AutopilotDrive& drive) {
            drive_ = Drive{drive.goal, step.line, std::nullopt};
            hold_ = Hold{step.at, std::nullopt, std::nullopt};
          },
          [&](const script::WaitScene& wait) {
            hold_ = Hold{step.at, wait.name, std::nullopt};
          },
          [&](const script::WaitControl& wait) {
            hold_ = Hold{step.at, std::nullopt, wait.name};
          },
          [](const script::Quit&) { platform::Application::Quit(); },
          [&](const script::Screenshot& shot) {
            if (shots_ && shots_->canCapture()) {
              shots_->request(shot.file);
            } else {
              Log::warning("script line {}: no frames are drawn in this run, so no {}", step.line,
                           shot.file.string());
            }
          },
      },
      step.action);
}

void ScriptPlayer::steer(script::Steer::Side side, int line) {
  releaseSteering();
  if (side == script::Steer::Side::Release) return;
  const char* name = side == script::Steer::Side::Left ? scenes::kLeftButton : scenes::kRightButton;
  platform::GameObject* button = platform::GameObject::find(name);
  auto* rect = button ? button->getComponent<platform::RectTransform>() : nullptr;
  if (!rect) {
    Log::warning("script line {}: no steering button \"{}\" on screen", line, name);
    return;
  }
  steerAt_ = rect->screenRect().center();
  platform::EventSystem::pointerDown(kSteerPointer, *steerAt_);
}

void ScriptPlayer::releaseSteering() {
  if (!steerAt_) return;
  platform::EventSystem::pointerUp(kSteerPointer, *steerAt_);
  steerAt_.reset();
}

void ScriptPlayer::advanceDrag(double simSeconds) {
  if (!drag_) return;
  const double share = std::clamp((simSeconds - drag_->startedAt) / drag_->drag.seconds, 0.0, 1.0);
  const platform::Vector2 at =
      drag_->drag.from + (drag_->drag.to - drag_->drag.from) * static_cast<float>(share);
  platform::EventSystem::pointerMove(kDragPointer, at);
  if (share >= 1.0) {
    platform::EventSystem::pointerUp(kDragPointer, at);
    drag_.reset();
  }
}

}  // namespace app
