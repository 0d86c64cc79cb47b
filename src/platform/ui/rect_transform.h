// Rectangle layout of a UI element: anchors, pivot, size and position inside its parent.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

// A rectangle in screen pixels, origin bottom left.
struct Rect {
  Vector2 min{0.0f};
  Vector2 max{0.0f};
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool contains(Vector2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};  // canvas units, from the anchors to the pivot
  Vector2 sizeDelta{100.0f, 100.0f};     // canvas units, added to the anchors' span

  // Places the element at `position` with `size`, anchored at one point of its parent.
  RectTransform& place(Vector2 anchor, Vector2 position, Vector2 size);
  // Stretches the element over its whole parent, inset by `margin` canvas units.
  RectTransform& stretch(float margin = 0.0f);

  // Screen rectangle, with the canvas scale and the element's own scale about its pivot.
  Rect screenRect() const;
  // Screen rectangle with this element and every one above it at scale 1: where its text is laid
  // out before the scales shrink or grow it as a picture.
  Rect restRect() const;
  // Rectangle of the parent element, or of the screen for a root.
  Rect parentScreenRect() const;
  // Pixels per canvas unit of the canvas this element sits on.
  float canvasScale() const;

 private:
  Rect rect(bool scaled) const;
  Rect parentRect(bool scaled) const;
};

}  // namespace platform
