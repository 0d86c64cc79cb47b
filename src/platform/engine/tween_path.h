// A smooth Catmull-Rom curve through waypoints, each section taking an equal share of the run.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace platform {

class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  // Needs at least one waypoint; a single one makes a path that stays there.
  explicit CatmullRomPath(const std::vector<Vector3>& waypoints);

  // The point at `fraction` (clamped to 0..1) of the run; waypoint k lies at k / (count - 1).
  Vector3 pointAt(float fraction) const;
  bool empty() const { return points_.empty(); }

 private:
  // The waypoints with a mirrored control point before the first and after the last.
  std::vector<Vector3> points_;
};

}  // namespace platform
