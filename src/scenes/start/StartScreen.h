// The start scene's hand-over: opens the menu scene directly five seconds after the start.
#pragma once

#include "platform/engine/component.h"

class StartScreen : public platform::Component {
 public:
  static constexpr float kMenuAfterSeconds = 5.0f;

  StartScreen();

  void Start() override;
  void OpenMenu();
};
