// Keeps a label's type in step with the scale of the elements above it, so a caption shrinks
// with the button a page tween shrinks instead of wrapping into a column of letters.
#pragma once

#include "platform/engine/component.h"

class ScaledLabel : public platform::Component {
 public:
  void Start() override;
  void LateUpdate() override;

 private:
  float fullSize_ = 0.0f;
};
