// The level-1 tutorial page; today it publishes itself and can be closed.
#pragma once

#include "platform/engine/component.h"

class Helppage : public platform::Component {
 public:
  static inline Helppage* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // Deactivates the whole page.
  void CloseHelpPage();
};
