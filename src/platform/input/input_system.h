// Takes part in the frame to clear the input edges once the frame has seen them.
#pragma once

#include "platform/engine/engine_system.h"
#include "platform/input/input.h"

namespace platform {

class InputSystem : public EngineSystem {
 public:
  void endFrame() override { Input::endFrame(); }
};

}  // namespace platform
