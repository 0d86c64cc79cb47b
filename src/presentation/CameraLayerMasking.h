// Per-layer draw distances of the camera on the same object, set once when it starts.
#pragma once

#include "platform/engine/component.h"

namespace presentation {

class CameraLayerMasking : public platform::Component {
 public:
  void Start() override;
};

}  // namespace presentation
