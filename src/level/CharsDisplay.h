// The pilot figure at the wheel, shown in the bow view only.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class CharsDisplay : public platform::Component {
 public:
  platform::Ref<platform::GameObject> Driver;  // the object named "Driver"

  static inline CharsDisplay* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void PilotPresence();
  void PilotAbsent();
};
