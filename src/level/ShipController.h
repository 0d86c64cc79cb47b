// The boat's kinematic drive model: steering and throttle turned into yaw and forward motion.
#pragma once

#include <cstdint>
#include <vector>

#include "level/LevelPart.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace level {

class GameShip;
class SteeringWheel;

class ShipController : public LevelPart {
 public:
  // When set, steering is copied from GameManager::SteerValue1 every frame.
  bool controlledByInput = false;
  // Ground probes: a hit below any of them locks the throttle.
  std::vector<platform::Ref<platform::GameObject>> raycastPoints;
  std::uint32_t raycastMask = 0;
  platform::Vector2 mInput{0.0f, 0.0f};  // x steering, y throttle
  platform::Vector2 mSensitivity{6.0f, 1.0f};
  float mSteering = 0.0f;
  float mTargetSteering = 0.0f;  // within [-2.5, 2.5]
  platform::Transform* mTrans = nullptr;
  platform::Ref<GameShip> mStats;
  // Kept for the widget's users; the model does not read it.
  platform::Ref<SteeringWheel> steerValue;

  using LevelPart::LevelPart;

  platform::Vector2 input() const { return mInput; }
  void setInput(platform::Vector2 value) { mInput = value; }
  float speed() const { return state_.mSpeed; }
  float steering() const { return mSteering; }

  // The first ShipController on `node` or up its parents, or nullptr.
  static ShipController* Find(platform::Transform& node);

  void UpdateInput();

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace level
