// A second sound switch on the hand-off flag: starts with the sound on, leaves the stored key.
#pragma once

#include "platform/engine/component.h"

namespace menus {

class SoundTextureChanger : public platform::Component {
 public:
  SoundTextureChanger();

  void Start() override;
  void ChangeTexture();
};

}  // namespace menus
