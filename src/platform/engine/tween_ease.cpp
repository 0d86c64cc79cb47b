// The ease curves of tweens.
#include "platform/engine/tween_ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Each curve is a closed formula of the clamped time, with no state between calls.
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

float easeFraction(Ease ease, float t) {
  // Spring needs the clamp: above 1 it would raise a negative base to a fractional power.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::Spring: {
      const float wobble = std::sin(t * std::numbers::pi_v<float> * (0.2f + 2.5f * t * t * t)) *
                           std::pow(1.0f - t, 2.2f);
      return (wobble + t) * (1.0f + 1.2f * (1.0f - t));
    }
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case Ease::OutExpo:
      // Without the special case the curve would stop at 1 - 2^-10, about 0.999.
      return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
  }
  return t;
}

}  // namespace platform
