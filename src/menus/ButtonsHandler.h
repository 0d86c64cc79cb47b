// The shared button router; today the level's home, pause and resume buttons.
#pragma once

#include "platform/engine/component.h"

class ButtonsHandler : public platform::Component {
 public:
  ButtonsHandler();

  // Back to the level selection of the menu, through the loading scene.
  void Home_Pressed();
  // Stops the level clock, opens the pause page and freezes time.
  void Pause_Pressed();
  // Restarts time and closes the pause page.
  void Resume_Pressed();
};
