// Turning a bearing error into a held steering button, with the drive model's lag allowed for.
#include "app/autopilot/heading_control.h"

#include <cmath>

namespace app {

namespace {

// Seconds of turn left after a release: the steering target decays at rate 3 and the steering
// follows it at rate 4.
constexpr float kTurnCarry = 1.0f / 3.0f + 1.0f / 4.0f;
constexpr float kDeadBand = 1.5f;  // degrees of error left alone

}  // namespace

float wrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float headingOf(platform::Vector3 direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

SteerSide steerToward(float errorDegrees, float yawRate) {
  const float settled = errorDegrees - yawRate * kTurnCarry;
  if (settled > kDeadBand) return SteerSide::Right;
  if (settled < -kDeadBand) return SteerSide::Left;
  return SteerSide::None;
}

}  // namespace app
