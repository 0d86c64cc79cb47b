// A pier's docking area: the boat is docked while its bow and stern sensors are both inside.
#pragma once

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"
#include "platform/physics/rigidbody.h"

namespace level {

class ParkingArea : public LevelPart {
 public:
  using LevelPart::LevelPart;

  platform::Ref<platform::Rigidbody> my_ship;  // the boat's body, taken from its sensors
  bool ShipFront = false;                      // the bow sensor is inside
  bool ShipBack = false;                       // the stern sensor is inside

  // Every entering collider runs the park check, whatever it is.
  void OnTriggerEnter(platform::GameObject& other) override;
  void OnTriggerExit(platform::GameObject& other) override;

  void ParkCheck();

 protected:
  // Runs when a park check finds both sensors inside.
  virtual void Park() = 0;
  void freezeShip();
};

}  // namespace level
