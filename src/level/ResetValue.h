// Springs the gear lever back to stop when the pointer lets go of it.
#pragma once

#include "level/LevelPart.h"

namespace level {

class ResetValue : public LevelPart {
 public:
  using LevelPart::LevelPart;

  void Start() override;
};

}  // namespace level
