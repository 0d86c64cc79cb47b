// A shuttle gliding back and forth between two ends, turned back by "Wp1" and "Wp2" triggers.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace level {

class StraightVehicle : public platform::Component {
 public:
  platform::Ref<platform::GameObject> initialPosition;
  platform::Ref<platform::GameObject> finalPosition;
  bool GO = false;  // heading for initialPosition when set, for finalPosition otherwise

  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::GameObject& other) override;
};

}  // namespace level
