// Size of the screen (or window, or screenshot) the UI lays itself out on, in pixels.
#pragma once

#include "platform/engine/input_tap.h"

namespace platform {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static void setSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    InputTap::notify(TapEvent::of(TapEvent::Kind::Resize, width_, height_));
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
};

}  // namespace platform
