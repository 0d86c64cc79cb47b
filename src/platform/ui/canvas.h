// The root of a UI tree: scales from a reference resolution to the screen.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1280.0f, 720.0f};
  // 0 matches the width, 1 the height, in between blends them (logarithmically).
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  float scaleFactor() const;
};

}  // namespace platform
