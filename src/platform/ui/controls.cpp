// Button clicks and slider values from pointers.
#include "platform/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

bool Button::click() {
  if (!takesClicks()) return false;
  onClick.invoke();
  return true;
}

void Slider::setValue(float value) {
  float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.invoke(v);
}

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  setFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  setFromPointer(e.position);
}

void Slider::setFromPointer(Vector2 position) {
  if (!interactable) return;
  auto* rect = gameObject().getComponent<RectTransform>();
  if (!rect) return;
  const Rect r = rect->screenRect();
  const int axis = direction == Direction::LeftToRight ? 0 : 1;
  const float span = r.size()[axis];
  if (span <= 0.0f) return;
  const float t = std::clamp((position[axis] - r.min[axis]) / span, 0.0f, 1.0f);
  setValue(minValue + (maxValue - minValue) * t);
}

}  // namespace platform
