// The drive step: input decay, throttle, speed, steering, yaw and forward motion.
#include "level/ShipController.h"

#include <algorithm>
#include <cmath>

#include "level/GameManager.h"
#include "level/GameShip.h"
#include "level/SteeringWheel.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace level {

namespace {

constexpr float kProbeHeight = 10.0f;  // probes look down from this far above their point
constexpr float kSteeringLimit = 2.5f;
constexpr float kSteeringDecay = 3.0f;
constexpr float kSteeringFollow = 4.0f;
constexpr float kSpeedFollow = 2.0f;
constexpr float kSpeedFollowLocked = 3.0f;

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

ShipController* ShipController::Find(platform::Transform& node) {
  return node.gameObject().getComponentInParent<ShipController>();
}

void ShipController::UpdateInput() {
  if (const GameManager* manager = state_.gameManager.get()) mInput.x = manager->SteerValue1;
}

void ShipController::Awake() {
  if (!mTrans) mTrans = &transform();
  if (!mStats) mStats = gameObject().getComponent<GameShip>();
  if (!mStats)
    Log::warning("boat \"{}\" has no GameShip; it cannot move or turn", gameObject().name());
  if (!steerValue) {
    if (platform::GameObject* wheel = platform::GameObject::findWithTag("Steer")) {
      steerValue = wheel->getComponent<SteeringWheel>();
    }
  }
}

void ShipController::LateUpdate() {
  if (auto* body = gameObject().getComponent<platform::Rigidbody>(); body && body->isKinematic()) {
    return;
  }
  const float dt = platform::Time::deltaTime();
  bool& shallowWater = state_.shallowWater;
  float& mSpeed = state_.mSpeed;
  float& mTargetSpeed = state_.mTargetSpeed;
  if (controlledByInput) UpdateInput();

  for (const auto& probe : raycastPoints) {
    const platform::GameObject* point = probe.get();
    if (!point) continue;
    const platform::Vector3 origin = point->transform().position() + platform::kUp * kProbeHeight;
    if (platform::Physics::raycast(origin, -platform::kUp, kProbeHeight, raycastMask)) {
      shallowWater = true;
      break;
    }
  }
  if (shallowWater) mInput.y = 0.0f;

  // Steering hard slows the boat: the speed target decays with the steering before its own decay.
  float s = mTargetSteering;
  mTargetSpeed = lerp(mTargetSpeed, 0.0f, clamp01(dt * (std::abs(s) + 0.5f)));
  s = lerp(s, 0.0f, clamp01(dt * kSteeringDecay));
  mTargetSteering = s;

  if (shallowWater) {
    mTargetSpeed = 0.0f;
  } else {
    mTargetSpeed = std::clamp(mTargetSpeed + dt * mSensitivity.y * mInput.y, -1.0f, 1.0f);
  }
  mSpeed =
      lerp(mSpeed, mTargetSpeed, clamp01(dt * (shallowWater ? kSpeedFollowLocked : kSpeedFollow)));

  // At rest the boat still turns a little; astern the factor goes negative and the turn reverses.
  s = std::clamp(s + dt * mSensitivity.x * mInput.x * (mSpeed * 0.2f + 0.1f), -kSteeringLimit,
                 kSteeringLimit);
  mSteering = lerp(mSteering, s, clamp01(dt * kSteeringFollow));
  mTargetSteering = s;

  if (!mTrans) return;
  const GameShip* stats = mStats.get();
  const float turnScale = stats ? stats->turnScale() : 0.0f;
  const float speedScale = stats ? stats->speedScale() : 0.0f;
  // Positive steering turns to the right: about +Y, forward (+Z) swings toward +X.
  const platform::Quaternion yaw =
      glm::angleAxis(glm::radians(dt * mSteering * turnScale), platform::kUp);
  const platform::Quaternion rotation = mTrans->localRotation() * yaw;
  mTrans->setLocalRotation(rotation);
  mTrans->setLocalPosition(mTrans->localPosition() +
                           (rotation * platform::kForward) * (dt * mSpeed * speedScale));
}

}  // namespace level
