// A camera's viewport over a rectangle of the screen, so its picture fills a UI window.
#pragma once

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace presentation {

// `window` in screen pixels, as RectTransform gives it.
inline void fitViewport(platform::Camera& camera, const platform::Rect& window) {
  const platform::Vector2 screen(static_cast<float>(platform::Screen::width()),
                                 static_cast<float>(platform::Screen::height()));
  camera.rect = {window.min / screen, window.size() / screen};
}

}  // namespace presentation
