// The task board: slides in with the level's goal a while after the start, and on the task button.
#pragma once

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace presentation {

class TaskDisplayer : public level::LevelPart {
 public:
  using level::LevelPart::LevelPart;

  // Local y positions of the board: in view, and out of view above the screen.
  static constexpr float kShownY = 330.0f;
  static constexpr float kHiddenY = 610.0f;

  platform::Ref<platform::GameObject> Board;
  // The board's goal line, written each time the board comes in.
  platform::Ref<platform::Text> BoardTask;
  int count = 0;  // ShowPanel's toggle: 1 while the board it brought in is shown

  // The board shows the task from 7 s to 12 s of the level.
  void Start() override;

  void ShowTarget();
  // Brings the board in or takes it away; once the level is over it only takes it away.
  void ShowPanel();

 private:
  void slide(float y, float seconds, float delaySeconds);
  void writeTask();
};

}  // namespace presentation
