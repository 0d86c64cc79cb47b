// Showing, hiding and testing scene objects held by weak reference; an empty one is left alone.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"

namespace level {

inline void setShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* o = object.get()) o->setActive(shown);
}

inline bool isShown(const platform::Ref<platform::GameObject>& object) {
  const platform::GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

}  // namespace level
