// Flipping `sv_soundOff` and the master volume with it, and showing which it is.
#include "menus/SoundTextureChanger.h"

#include "platform/audio/audio.h"
#include "state/StaticVariables.h"

namespace menus {

SoundTextureChanger::SoundTextureChanger() {
  bindOperation("ChangeTexture", [this] { ChangeTexture(); });
}

void SoundTextureChanger::Start() {
  state::StaticVariables::sv_soundOff = true;
  ChangeTexture();
}

void SoundTextureChanger::ChangeTexture() {
  const bool wasOff = state::StaticVariables::sv_soundOff;
  state::StaticVariables::sv_soundOff = !wasOff;
  platform::Audio::setMasterVolume(wasOff ? 1.0f : 0.0f);
  const bool off = state::StaticVariables::sv_soundOff;
  if (platform::Text* label = stateLabel.get()) label->text = off ? "OFF" : "ON";
  if (platform::Image* icon = stateIcon.get()) icon->sprite = OnOff_Btns[off ? 1 : 0];
}

}  // namespace menus
