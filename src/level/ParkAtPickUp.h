// The pickup pier's docking area: docking freezes the boat and starts the boarding.
#pragma once

#include "level/ParkingArea.h"

namespace level {

class ParkAtPickUp : public ParkingArea {
 public:
  using ParkingArea::ParkingArea;

  platform::Ref<platform::GameObject> Bobble;  // the docked boat's "Bobble" child

 protected:
  void Park() override;
};

}  // namespace level
