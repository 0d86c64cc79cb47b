// Idle rocking of the boat's "Bobble" child about its long and cross axes.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace level {

class ShipBobble : public platform::Component {
 public:
  float speed = 0.02f;
  platform::Transform* mTrans = nullptr;
  platform::Vector2 mOffset{0.0f, 0.0f};  // random phase of each axis, set at start
  platform::Vector2 mTime{0.0f, 0.0f};

  void Start() override;
  void Update() override;
};

}  // namespace level
