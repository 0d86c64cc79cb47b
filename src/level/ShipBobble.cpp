// Idle rocking: two sine waves of different rates and random phases.
#include "level/ShipBobble.h"

#include <cmath>

#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace level {

namespace {

const platform::Vector2 kRates{0.7326f, 1.2265f};  // radians per second, before `speed`
constexpr float kPitchDegrees = 0.9f;              // about the cross axis (x)
constexpr float kRollDegrees = 1.5f;               // about the long axis (z)

}  // namespace

void ShipBobble::Start() {
  mTrans = &transform();
  mOffset = {platform::Random::range(0.0f, 10.0f), platform::Random::range(0.0f, 10.0f)};
}

void ShipBobble::Update() {
  if (!mTrans) return;
  const float m = speed + 1.0f;
  mTime += kRates * (platform::Time::deltaTime() * m);
  mTrans->setLocalEulerAngles({m * std::sin(mTime.x + mOffset.x) * kPitchDegrees, 0.0f,
                               m * std::sin(mTime.y + mOffset.y) * kRollDegrees});
}

}  // namespace level
