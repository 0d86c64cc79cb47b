// Distance functions for sprite shapes.
#include "platform/render/sprite_shapes.h"

#include <algorithm>
#include <cmath>

namespace platform::sdf {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

float circle(Vector2 p, float radius) {
  return glm::length(p) - radius;
}

float roundedBox(Vector2 p, Vector2 halfSize, float radius) {
  const Vector2 q = glm::abs(p) - halfSize + Vector2(radius);
  return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segment(Vector2 p, Vector2 a, Vector2 b, float width) {
  const Vector2 pa = p - a;
  const Vector2 ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - width * 0.5f;
}

float polygon(Vector2 p, const std::vector<Vector2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vector2 e = v[j] - v[i];
    const Vector2 w = p - v[i];
    const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Crossing count: inside when an odd number of edges pass to one side of p.
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float ring(Vector2 p, float radius, float width) {
  return std::abs(glm::length(p) - radius) - width * 0.5f;
}

float arc(Vector2 p, float radius, float width, float fromAngle, float toAngle) {
  const float band = ring(p, radius, width);
  float angle = std::atan2(p.y, p.x) * 180.0f / kPi;
  while (angle < fromAngle) angle += 360.0f;
  if (angle <= toAngle) return band;
  // Outside the arc: distance to the nearer square end.
  auto endAt = [&](float degrees) {
    const float r = degrees * kPi / 180.0f;
    const Vector2 dir(std::cos(r), std::sin(r));
    return segment(p, dir * (radius - width * 0.5f), dir * (radius + width * 0.5f), 0.0f);
  };
  return std::max(band, std::min(endAt(fromAngle), endAt(toAngle)));
}

Vector2 rotate(Vector2 p, float degrees) {
  const float r = degrees * kPi / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace platform::sdf
