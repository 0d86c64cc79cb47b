// Takes part in the frame to close it for the UI: input edges clear, GUI labels are handed over.
#pragma once

#include "platform/engine/engine_system.h"
#include "platform/input/input.h"
#include "platform/ui/immediate_gui.h"

namespace platform {

class UiSystem : public EngineSystem {
 public:
  void endFrame() override {
    Input::endFrame();
    Gui::finishFrame();
  }
};

}  // namespace platform
