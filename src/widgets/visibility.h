// Showing, hiding and testing scene objects, and setting labels, held by weak reference; an empty
// reference is left alone.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace widgets {

inline void setShown(const platform::Ref<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* o = object.get()) o->setActive(shown);
}

inline bool isShown(const platform::Ref<platform::GameObject>& object) {
  const platform::GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

inline void setText(const platform::Ref<platform::Text>& label, std::string text) {
  if (platform::Text* t = label.get()) t->text = std::move(text);
}

}  // namespace widgets
