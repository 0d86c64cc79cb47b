// Finding the level's named sound sources and playing them when they exist.
#pragma once

#include <string_view>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"

namespace level {

// The audio source on the object of that name, or an empty reference and a warning.
inline platform::Ref<platform::AudioSource> findSound(std::string_view objectName) {
  platform::GameObject* object = platform::GameObject::find(objectName);
  auto* source = object ? object->getComponent<platform::AudioSource>() : nullptr;
  if (!source) Log::warning("level scene has no audio source \"{}\"", objectName);
  return source;
}

inline void playSound(const platform::Ref<platform::AudioSource>& source) {
  if (platform::AudioSource* s = source.get()) s->play();
}

}  // namespace level
