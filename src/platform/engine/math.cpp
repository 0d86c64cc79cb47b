// Euler-angle conversions and look rotations.
#include "platform/engine/math.h"

#include <cmath>

namespace platform {

namespace {

// Angles are brought into range with fmod and a correction, and rotations are converted through
// matrix elements or GLM's left-handed look. Directions and poses for which the usual formula
// breaks down get a branch of their own.
float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must read 0.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion eulerDegrees(Vector3 degrees) {
  const Vector3 r = glm::radians(degrees);
  const Quaternion qx = glm::angleAxis(r.x, kRight);
  const Quaternion qy = glm::angleAxis(r.y, kUp);
  const Quaternion qz = glm::angleAxis(r.z, kForward);
  return glm::normalize(qy * qx * qz);
}

Vector3 toEulerDegrees(Quaternion q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m = Ry * Rx * Rz; column-major: m[col][row].
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Near a pitch of 90 degrees either way, yaw and roll turn about the same axis, so roll stays 0
  // and yaw carries the whole turn.
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
          wrapDegrees(glm::degrees(z))};
}

Quaternion lookRotation(Vector3 forward, Vector3 up) {
  const float lengthSquared = glm::dot(forward, forward);
  // A near-zero direction cannot be normalized and gives the identity.
  if (lengthSquared < 1e-12f) return Quaternion{1, 0, 0, 0};
  const Vector3 f = forward / std::sqrt(lengthSquared);
  // Forward along +Z: a left-handed look in GLM's terms.
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) {
    // `up` nearly parallel to `f` fixes no roll, so another axis stands in: looking straight up
    // uses kRight.
    return glm::quatLookAtLH(f, std::abs(f.y) < 0.9f ? kUp : kRight);
  }
  return glm::quatLookAtLH(f, up);
}

float deltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  // From 350 to 10, fmod gives -340 and this makes it 20; exactly -180 becomes 180.
  if (d <= -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

}  // namespace platform
