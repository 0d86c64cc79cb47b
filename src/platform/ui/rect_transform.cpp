// Layout of UI rectangles from anchors, pivots and the canvas scale.
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/screen.h"

namespace platform {

float Canvas::scaleFactor() const {
  return std::min(static_cast<float>(Screen::width()) / referenceResolution.x,
                  static_cast<float>(Screen::height()) / referenceResolution.y);
}

RectTransform& RectTransform::place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

RectTransform& RectTransform::stretch(float margin) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {-2.0f * margin, -2.0f * margin};
  return *this;
}

float RectTransform::canvasScale() const {
  if (auto* canvas = gameObject().getComponentInParent<Canvas>()) return canvas->scaleFactor();
  return 1.0f;
}

Rect RectTransform::parentScreenRect() const {
  return parentRect(true);
}

Rect RectTransform::parentRect(bool scaled) const {
  if (Transform* parent = transform().parent()) {
    if (auto* rect = parent->gameObject().getComponent<RectTransform>()) return rect->rect(scaled);
  }
  return {{0.0f, 0.0f},
          {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}

Rect RectTransform::screenRect() const {
  return rect(true);
}

Rect RectTransform::restRect() const {
  return rect(false);
}

Rect RectTransform::rect(bool scaled) const {
  const Rect parent = parentRect(scaled);
  // Canvas units shrink and grow with the scale of every element above this one.
  Vector2 scale(canvasScale());
  for (const Transform* t = transform().parent(); t && scaled; t = t->parent()) {
    scale *= Vector2(t->localScale().x, t->localScale().y);
  }
  const Vector2 anchorLow = parent.min + parent.size() * anchorMin;
  const Vector2 anchorHigh = parent.min + parent.size() * anchorMax;
  const Vector2 size = (anchorHigh - anchorLow) + sizeDelta * scale;
  const Vector2 pivotPoint =
      anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition * scale;
  const Vector3 own = scaled ? transform().localScale() : Vector3(1.0f);
  const Vector2 extent = size * Vector2(own.x, own.y);
  const Vector2 min = pivotPoint - extent * pivot;
  return {min, min + extent};
}

}  // namespace platform
