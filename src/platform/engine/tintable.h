// Something with a colour and opacity that colour and alpha tweens can drive.
#pragma once

#include "platform/engine/math.h"

namespace platform {

// Implemented by components (UI images, renderers) so tweens can find and outlive-check them.
class Tintable {
 public:
  // Red, green, blue and alpha, each 0 to 1.
  virtual Vector4 tint() const = 0;
  virtual void setTint(Vector4 rgba) = 0;

 protected:
  ~Tintable() = default;
};

}  // namespace platform
