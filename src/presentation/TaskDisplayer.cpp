// Sliding the task board in and out.
#include "presentation/TaskDisplayer.h"

#include <string>

#include "presentation/ui_motion.h"
#include "state/StaticVariables.h"

namespace presentation {

namespace {

constexpr float kShowDelay = 7.0f;
constexpr float kHideDelay = 12.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideAwaySeconds = 1.0f;

}  // namespace

void TaskDisplayer::Start() {
  ShowTarget();
}

void TaskDisplayer::ShowTarget() {
  slide(kShownY, kSlideSeconds, kShowDelay);
  slide(kHiddenY, kSlideAwaySeconds, kHideDelay);
}

void TaskDisplayer::ShowPanel() {
  if (state::StaticVariables::sv_levelComplete || state::StaticVariables::sv_levelFailed) {
    slide(kHiddenY, kSlideSeconds, 0.0f);
    return;
  }
  if (count++ == 0) {
    slide(kShownY, kSlideSeconds, 0.0f);
  } else {
    slide(kHiddenY, kSlideSeconds, 0.0f);
    count = 0;
  }
}

void TaskDisplayer::slide(float y, float seconds, float delaySeconds) {
  platform::GameObject* board = Board.get();
  if (!board) return;
  // The goal is set when the level controller starts, which may be after this component.
  presentation::moveAnchoredTo(*board, platform::Axes::Y, y, seconds, [this] {
    writeTask();
  }).setDelay(delaySeconds);
}

void TaskDisplayer::writeTask() {
  if (platform::Text* label = BoardTask.get()) {
    label->text = "Pick up the passengers, fly through " + std::to_string(state_.targetRing) +
                  " rings\nand drop them at the destination in time.";
  }
}

}  // namespace presentation
