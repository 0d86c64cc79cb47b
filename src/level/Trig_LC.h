// An AI ship's crash trigger; today only the crash flag the fail page reads.
#pragma once

#include "platform/engine/component.h"

class Trig_LC : public platform::Component {
 public:
  static inline bool IsHit = false;  // a crash has happened in this level

  // A level starts uncrashed.
  void Start() override { IsHit = false; }
};
