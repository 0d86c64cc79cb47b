// The AI ships as a player sees them: where each is, how it moves, and how close a course
// would come to it.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace platform {
class GameObject;
}

namespace app {

class TrafficWatch {
 public:
  // Takes in where every AI ship is now; `dt` is the game time since the last look.
  void observe(float dt);

  // The least clearance, over the next `horizon` seconds, between a boat that starts at `at`
  // with its centre `halfLength` from bow and stern, heading along `forward` at `speed`, and
  // every AI ship carried along at its present velocity. Negative means a touch.
  float clearance(platform::Vector3 at, platform::Vector3 forward, float halfLength, float speed,
                  float horizon) const;

  // The nearest AI ship that is still in play, or nullptr.
  const platform::GameObject* nearest(platform::Vector3 at) const;

 private:
  struct Ship {
    platform::Ref<platform::GameObject> object;
    platform::Vector3 centre{0.0f};
    platform::Vector3 halfAxis{0.0f};  // from the centre to one end, on the water
    float halfWidth = 0.0f;
    platform::Vector3 velocity{0.0f};
  };

  std::vector<Ship> ships_;
};

}  // namespace app
