// Springs the gear lever back to stop when the pointer lets go of it.
#pragma once

#include "platform/engine/component.h"

class ResetValue : public platform::Component {
 public:
  void Start() override;
};
