// Catmull-Rom evaluation through waypoints.
#include "platform/engine/tween_path.h"

#include <algorithm>
#include <cmath>

namespace platform {

CatmullRomPath::CatmullRomPath(const std::vector<Vector3>& waypoints) {
  if (waypoints.empty()) return;
  const std::size_t n = waypoints.size();
  points_.reserve(n + 2);
  points_.push_back(n > 1 ? 2.0f * waypoints[0] - waypoints[1] : waypoints[0]);
  points_.insert(points_.end(), waypoints.begin(), waypoints.end());
  points_.push_back(n > 1 ? 2.0f * waypoints[n - 1] - waypoints[n - 2] : waypoints[n - 1]);
}

Vector3 CatmullRomPath::pointAt(float fraction) const {
  if (points_.empty()) return Vector3{0.0f};
  const std::size_t sections = points_.size() - 3;
  if (sections == 0) return points_[1];
  const float s = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(sections);
  const std::size_t i = std::min(static_cast<std::size_t>(s), sections - 1);
  const float t = s - static_cast<float>(i);
  const Vector3& p0 = points_[i];
  const Vector3& p1 = points_[i + 1];
  const Vector3& p2 = points_[i + 2];
  const Vector3& p3 = points_[i + 3];
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace platform
