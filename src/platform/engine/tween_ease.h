// Ease curves: how a tween's share of its time maps to its share of the change.
#pragma once

namespace platform {

enum class Ease {
  Linear,
  Spring,   // overshoots, wobbles and settles
  OutBack,  // overshoots by about a tenth, then comes back
  OutExpo,  // fast start, exponential slow-down; the default
};

// Maps a fraction of time (clamped to 0..1) to a fraction of the change; 0 gives 0 and 1 gives 1.
float easeFraction(Ease ease, float t);

}  // namespace platform
