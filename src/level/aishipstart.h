// A wake-up volume: its AI ship takes part in physical contacts once the boat comes near.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace level {

class aishipstart : public platform::Component {
 public:
  platform::Ref<platform::GameObject> ship;

  void Start() override;
  void OnTriggerEnter(platform::GameObject& other) override;
};

}  // namespace level
