// Ear clipping: cut off a convex corner holding no other point, until one triangle is left.
#include "platform/render/polygon_fill.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}

}  // namespace

float signedArea2(const std::vector<Vector2>& polygon) {
  float area = 0.0f;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vector2 a = polygon[i];
    const Vector2 b = polygon[(i + 1) % polygon.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

std::vector<std::array<std::uint32_t, 3>> fillPolygon(const std::vector<Vector2>& polygon) {
  std::vector<std::array<std::uint32_t, 3>> out;
  const float area = signedArea2(polygon);
  if (polygon.size() < 3 || std::abs(area) < 1e-9f) return out;
  // A point repeating its neighbour adds nothing, and would block every ear it touches.
  std::vector<std::uint32_t> left;
  for (std::uint32_t i = 0; i < polygon.size(); ++i) {
    if (left.empty() || polygon[i] != polygon[left.back()]) left.push_back(i);
  }
  while (left.size() > 1 && polygon[left.back()] == polygon[left.front()]) left.pop_back();
  if (area < 0.0f) std::reverse(left.begin(), left.end());
  // Each pass removes one ear; a pass that finds none means the rest is degenerate.
  while (left.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const std::uint32_t ia = left[(i + left.size() - 1) % left.size()];
      const std::uint32_t ib = left[i];
      const std::uint32_t ic = left[(i + 1) % left.size()];
      const Vector2 a = polygon[ia];
      const Vector2 b = polygon[ib];
      const Vector2 c = polygon[ic];
      if (cross(a, b, c) <= 0.0f) continue;
      bool holdsPoint = false;
      for (std::uint32_t k : left) {
        if (k == ia || k == ib || k == ic) continue;
        if (inTriangle(polygon[k], a, b, c)) {
          holdsPoint = true;
          break;
        }
      }
      if (holdsPoint) continue;
      out.push_back({ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) return out;
  }
  if (cross(polygon[left[0]], polygon[left[1]], polygon[left[2]]) > 0.0f) {
    out.push_back({left[0], left[1], left[2]});
  }
  return out;
}

}  // namespace platform
