// Rate-based smoothing shared by the cameras: a fraction of the way per step, and yaw damping.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/math.h"

namespace presentation {

// The share of the remaining way a smoothed value covers in `seconds` at `rate` per second.
inline float followShare(float rate, float seconds) {
  return std::clamp(rate * seconds, 0.0f, 1.0f);
}

inline platform::Vector3 approach(platform::Vector3 from, platform::Vector3 to, float share) {
  return from + (to - from) * share;
}

// Turns `current` toward `wanted` (degrees) by `share` of the shorter way round.
inline float dampYaw(float current, float wanted, float share) {
  float d = std::fmod(wanted - current, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return current + d * share;
}

}  // namespace presentation
