// The drop pier's docking area: with every star the passengers leave, without them the level fails.
#pragma once

#include "level/ParkingArea.h"

namespace level {

class ParkAtDrop : public ParkingArea {
 public:
  using ParkingArea::ParkingArea;

 protected:
  void Park() override;
};

}  // namespace level
