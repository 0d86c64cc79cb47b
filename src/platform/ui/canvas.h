// The root of a UI tree: scales from a reference resolution to the screen so that the whole
// reference rectangle fits; a wider or taller screen gives the anchors more room, never less.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1280.0f, 720.0f};
  int sortingOrder = 0;

  float scaleFactor() const;
};

}  // namespace platform
