// A second sound switch on the hand-off flag: starts with the sound on, leaves the stored key.
#pragma once

#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace menus {

class SoundTextureChanger : public platform::Component {
 public:
  // What the switch shows: "ON" or "OFF" and the matching sprite.
  platform::Ref<platform::Text> stateLabel;
  platform::Ref<platform::Image> stateIcon;
  std::array<std::string, 2> OnOff_Btns{"sound_on", "sound_off"};

  SoundTextureChanger();

  void Start() override;
  void ChangeTexture();
};

}  // namespace menus
