// A component that takes pointer presses, drags and releases routed by the event system.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

struct PointerEvent {
  int pointerId = 0;
  Vector2 position{0.0f};  // screen pixels, origin bottom left
  Vector2 delta{0.0f};     // movement since the last event of this pointer
  Vector2 pressPosition{0.0f};
};

class PointerTarget : public Component {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // A release over the element that was pressed.
  virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace platform
