// A mission timer a scene may carry: fails the level once its time since the scene loaded is up.
#pragma once

#include "platform/engine/component.h"

class TimerControl : public platform::Component {
 public:
  float ltime = 0.0f;  // mission time in seconds
  int min = 0;
  float sec = 0.0f;

  static inline float missionTimer = 0.0f;  // seconds left

  void Start() override;
  void Update() override;
};
