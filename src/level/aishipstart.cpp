// Keeping an AI ship's body kinematic until the boat enters the volume.
#include "level/aishipstart.h"

#include "level/boat_hold.h"

namespace level {

void aishipstart::Start() {
  setFrozen(ship.get(), true);
}

void aishipstart::OnTriggerEnter(platform::GameObject& other) {
  if (other.compareTag("Vehicle")) setFrozen(ship.get(), false);
}

}  // namespace level
