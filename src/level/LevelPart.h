// A component of a level scene: it reads and writes the level's shared fields.
#pragma once

#include "level/LevelState.h"
#include "platform/engine/component.h"

namespace level {

class LevelPart : public platform::Component {
 public:
  explicit LevelPart(LevelState& state) : state_(state) {}

  LevelState& state() const { return state_; }

 protected:
  LevelState& state_;
};

}  // namespace level
