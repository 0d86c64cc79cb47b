// Signed distances to simple 2D shapes (negative inside), the pieces sprites are drawn from.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace platform::sdf {

float circle(Vector2 p, float radius);
float roundedBox(Vector2 p, Vector2 halfSize, float radius);
// A stroke of `width` from a to b with round ends.
float segment(Vector2 p, Vector2 a, Vector2 b, float width);
// Any simple polygon, either winding.
float polygon(Vector2 p, const std::vector<Vector2>& points);
// A band of `width` around the circle of `radius`; with `fromAngle`..`toAngle` (degrees,
// counter-clockwise from +x) only that arc, with square ends.
float ring(Vector2 p, float radius, float width);
float arc(Vector2 p, float radius, float width, float fromAngle, float toAngle);
Vector2 rotate(Vector2 p, float degrees);

inline float unite(float a, float b) {
  return a < b ? a : b;
}
inline float cut(float a, float b) {
  return a > -b ? a : -b;
}

}  // namespace platform::sdf
