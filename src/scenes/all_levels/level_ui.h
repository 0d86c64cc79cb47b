// The level's UI: driving controls, task line and star counter, result and pause pages, fade.
#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "scenes/all_levels/hold_to_repeat.h"

namespace scenes {

// Names a script or a test presses the controls by.
inline constexpr const char* kLeftButton = "LeftButton";
inline constexpr const char* kRightButton = "RightButton";
inline constexpr const char* kPauseButton = "PauseButton";
inline constexpr const char* kResumeButton = "ResumeButton";
inline constexpr const char* kHomeButton = "HomeButton";
// The fail page's reason label and the text it shows until a reason is written into it.
inline constexpr const char* kFailReasonLabel = "MatterReason";
inline constexpr const char* kFailPageText = "Level failed!";

struct LevelUi {
  platform::GameObject* controls = nullptr;  // "Controls_UI"
  platform::GameObject* taskDisplay = nullptr;
  platform::GameObject* levelFail = nullptr;
  platform::GameObject* levelComplete = nullptr;
  platform::GameObject* pause = nullptr;
  platform::GameObject* watchVideo = nullptr;
  platform::GameObject* sharePopUp = nullptr;
  platform::GameObject* fbSharePopUp = nullptr;
  std::vector<platform::GameObject*> steering;  // the buttons and the wheel, shown together
  HoldToRepeat* left = nullptr;
  HoldToRepeat* right = nullptr;
  platform::Button* pauseButton = nullptr;
  platform::Button* resumeButton = nullptr;
  platform::Button* homeButton = nullptr;
  platform::Text* taskLine = nullptr;     // "TaskTest"
  platform::Text* starCounter = nullptr;  // "TargetText"
};

// Builds the canvas with every group and page; the gear lever on the object tagged "GearBox"
// carries its GearSystem. The caller binds the controls to the level's controllers.
LevelUi buildLevelUi();

}  // namespace scenes
