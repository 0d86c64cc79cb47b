// Frame time of the current world: scaled and unscaled, fixed step, time since the scene loaded.
#pragma once

#include <cstdint>

namespace platform {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A longer frame is counted as this long, so a stall cannot run away with fixed steps.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Scaled frame time; inside FixedUpdate, the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float timeScale();
  static void setTimeScale(float scale);  // clamped at 0 from below
  // Scaled seconds since the world started.
  static double time();
  static double unscaledTime();
  static double timeSinceLevelLoad();
  static std::uint64_t frameCount();
};

}  // namespace platform
