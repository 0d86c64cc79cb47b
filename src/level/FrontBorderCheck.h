// The bow's border sensor: locks the throttle while the bow is in a "Border" trigger.
#pragma once

#include "platform/engine/component.h"

class FrontBorderCheck : public platform::Component {
 public:
  void OnTriggerEnter(platform::GameObject& other) override;
  void OnTriggerExit(platform::GameObject& other) override;
};
