// The boat's stats record: top speed and turn rate, scaled by its condition.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace level {

class GameShip : public platform::Component {
 public:
  float maxMovementSpeed = 1000.0f;              // world units per second at speed value 1
  float maxTurningSpeed = 0.0f;                  // degrees per second at steering 1
  platform::Vector2 sailHealth{100.0f, 100.0f};  // current, maximum
  platform::Vector2 health{100.0f, 100.0f};      // current, maximum

  float speedScale() const { return maxMovementSpeed * ratio(sailHealth); }
  float turnScale() const { return maxTurningSpeed * ratio(health); }

 private:
  // A pair with no maximum counts as full condition rather than dividing by zero.
  static float ratio(platform::Vector2 pair) { return pair.y > 0.0f ? pair.x / pair.y : 1.0f; }
};

}  // namespace level
