// Flipping `sv_soundOff` and the master volume with it.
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
}

}  // namespace menus
