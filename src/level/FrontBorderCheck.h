// The bow's border sensor: locks the throttle while the bow is in a "Border" trigger.
#pragma once

#include "level/LevelPart.h"

namespace level {

class FrontBorderCheck : public LevelPart {
 public:
  using LevelPart::LevelPart;

  void OnTriggerEnter(platform::GameObject& other) override;
  void OnTriggerExit(platform::GameObject& other) override;
};

}  // namespace level
