// The pilot figure at the wheel, shown in the bow view only.
#pragma once

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"

namespace level {

class CharsDisplay : public LevelPart {
 public:
  using LevelPart::LevelPart;

  platform::Ref<platform::GameObject> Driver;  // the object named "Driver"

  void Awake() override;

  void PilotPresence();
  void PilotAbsent();
};

}  // namespace level
