// The level's swipe camera; today it publishes itself and holds its crash-orbit flag.
#pragma once

#include "platform/engine/component.h"

class CraneCameraControl : public platform::Component {
 public:
  bool islevelFial = false;  // orbit the boat after a crash

  static inline CraneCameraControl* obj = nullptr;

  void Awake() override;
  void OnDestroy() override;
};
