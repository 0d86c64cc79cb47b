// The stern's border sensor: stops the boat dead and locks the throttle in a "Border" trigger.
#pragma once

#include "level/LevelPart.h"

namespace level {

class BackBorderCheck : public LevelPart {
 public:
  using LevelPart::LevelPart;

  void OnTriggerEnter(platform::GameObject& other) override;
  void OnTriggerExit(platform::GameObject& other) override;
};

}  // namespace level
