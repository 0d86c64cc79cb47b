// Tracking the boat's docking sensors in a docking area.
#include "level/ParkingArea.h"

#include "platform/engine/game_object.h"

namespace level {

void ParkingArea::OnTriggerEnter(platform::GameObject& other) {
  const bool back = other.name() == "ShipBack";
  const bool front = other.name() == "ShipFront";
  if (back) ShipBack = true;
  if (front) ShipFront = true;
  if (back || front) {
    if (auto* body = other.getComponentInParent<platform::Rigidbody>()) my_ship = body;
  }
  ParkCheck();
}

void ParkingArea::OnTriggerExit(platform::GameObject& other) {
  if (other.name() == "ShipBack") ShipBack = false;
  if (other.name() == "ShipFront") ShipFront = false;
}

void ParkingArea::ParkCheck() {
  if (ShipFront && ShipBack) Park();
}

void ParkingArea::freezeShip() {
  if (platform::Rigidbody* body = my_ship.get()) body->setIsKinematic(true);
}

}  // namespace level
