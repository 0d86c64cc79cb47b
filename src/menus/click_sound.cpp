// The buttons' click sound.
#include "menus/click_sound.h"

#include "platform/audio/audio.h"
#include "platform/engine/game_object.h"

namespace menus {

void PlayClickSound() {
  const platform::GameObject* camera = platform::GameObject::findWithTag("MainCamera");
  platform::Audio::playClipAtPoint(
      "BUTTON", camera ? camera->transform().position() : platform::Vector3{0.0f});
}

}  // namespace menus
