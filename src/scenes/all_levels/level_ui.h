// The level's UI: driving controls, task line, star counter and task board, start dialogue,
// tutorial prompts, result and pause pages, the keys on the controls, and the fade.
#pragma once

#include <vector>

#include "level/LevelState.h"
#include "platform/engine/game_object.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "presentation/Helppage.h"
#include "presentation/LevelCompletePage.h"
#include "presentation/LevelFailPage.h"
#include "scenes/all_levels/hold_to_repeat.h"

namespace scenes {

// Names a script or a test presses the controls by.
inline constexpr const char* kLeftButton = "LeftButton";
inline constexpr const char* kRightButton = "RightButton";
inline constexpr const char* kPauseButton = "PauseButton";
inline constexpr const char* kCameraButton = "CameraButton";
inline constexpr const char* kTaskButton = "TaskButton";
inline constexpr const char* kResumeButton = "ResumeButton";
inline constexpr const char* kHomeButton = "HomeButton";
inline constexpr const char* kNextButton = "NextButton";
inline constexpr const char* kReplayButton = "ReplayButton";
inline constexpr const char* kFailHomeButton = "FailHomeButton";
inline constexpr const char* kFailReplayButton = "FailReplayButton";
inline constexpr const char* kCompleteHomeButton = "CompleteHomeButton";
inline constexpr const char* kMoreGamesButton = "MoreGamesButton";
inline constexpr const char* kHelpPrompt = "WarningSet";
// The fail page's reason label and the text it shows until a reason is written into it.
inline constexpr const char* kFailReasonLabel = "MatterReason";
inline constexpr const char* kFailPageText = "Level failed!";
// The caption typed on the fail page when the level's flags choose none.
inline constexpr const char* kFailCaption = "Better luck next time, Captain!";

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
  // The pause page's and both result pages' home buttons.
  std::vector<platform::Button*> homeButtons;
  // The complete page's and the fail page's replay buttons.
  std::vector<platform::Button*> replayButtons;
  platform::Button* nextButton = nullptr;
  platform::Button* cameraButton = nullptr;
  presentation::Helppage* help = nullptr;
  presentation::LevelFailPage* failPage = nullptr;
  presentation::LevelCompletePage* completePage = nullptr;
  platform::Text* taskLine = nullptr;     // "TaskTest"
  platform::Text* starCounter = nullptr;  // "TargetText"
};

// Builds the canvas with every group and page; the gear lever on the object tagged "GearBox"
// carries its GearSystem, and the camera, task and tutorial controls are bound to their pages.
// The caller binds the rest to the level's controllers. The level parts share `state`.
LevelUi buildLevelUi(level::LevelState& state);

}  // namespace scenes
