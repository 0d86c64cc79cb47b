// The level-1 tutorial: prompts for the first drive, the lever, the steering and the camera drag.
#pragma once

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace presentation {

class Helppage : public level::LevelPart {
 public:
  platform::Ref<platform::GameObject> WarningSet;  // the prompt panel with its tap control
  platform::Ref<platform::Text> MaterInst;         // the prompt's text
  platform::Ref<platform::GameObject> Hand_Slid;
  platform::Ref<platform::GameObject> Hand_Ster;
  // Where the sliding hand moves: beside the gear lever, and about the middle of the screen.
  platform::Ref<platform::GameObject> LeverFrame;
  platform::Ref<platform::GameObject> DragFrame;
  int tapcount = 0;
  bool Help_Over = false;

  explicit Helppage(level::LevelState& state);

  void Awake() override;
  void Start() override;

  // Shows the first prompt and pauses the game until it is tapped.
  void BasicHelp();
  // A tap on the prompt: time runs again, and the tutorial moves on by the taps so far.
  void On_Touch_Normal();
  void ShowHelpForAccelarator();
  void ShowHelpForSteer();
  void ShowHelpForCamDrag();
  // Hides the prompt and both hands.
  void GoDrag();
  // Hides the prompt, then the whole page.
  void CloseHelpPage();

 private:
  void showPrompt(const char* text);
  // Moves the sliding hand into `frame` at `position` and shows it.
  void placeHand(const platform::Ref<platform::GameObject>& frame, platform::Vector2 position);
};

}  // namespace presentation
