// The stern's border sensor: stops the boat dead and locks the throttle in a "Border" trigger.
#pragma once

#include "platform/engine/component.h"

class BackBorderCheck : public platform::Component {
 public:
  static inline bool Is_Back = false;  // the stern is inside a border

  void OnTriggerEnter(platform::GameObject& other) override;
  void OnTriggerExit(platform::GameObject& other) override;
};
