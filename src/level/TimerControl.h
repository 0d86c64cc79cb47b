// A mission timer a scene may carry: fails the level once its time since the scene loaded is up.
#pragma once

#include "level/LevelPart.h"

namespace level {

class TimerControl : public LevelPart {
 public:
  using LevelPart::LevelPart;

  float ltime = 0.0f;  // mission time in seconds
  int min = 0;
  float sec = 0.0f;

  float missionTimer = 0.0f;  // seconds left

  void Start() override;
  void Update() override;
};

}  // namespace level
