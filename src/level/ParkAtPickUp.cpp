// Docking at the pickup pier, once per level.
#include "level/ParkAtPickUp.h"

#include "level/GameManager.h"
#include "level/ShipResponse.h"
#include "level/boat_hold.h"
#include "platform/physics/box_collider.h"

namespace level {

void ParkAtPickUp::Park() {
  freezeShip();
  if (platform::Rigidbody* body = my_ship.get()) {
    if (platform::Transform* bobble = body->transform().findDeep("Bobble")) {
      Bobble = &bobble->gameObject();
    }
  }
  setBobbing(Bobble, false);
  if (ShipResponse* boat = state_.shipResponse.get()) boat->Call_PassengersToClimb();
  if (GameManager* manager = state_.gameManager.get()) manager->MyCarGui_Go();
  // The area switches itself off, its marks on the water too: passengers board once.
  if (auto* area = gameObject().getComponent<platform::BoxCollider>()) area->setEnabled(false);
  for (platform::Transform* mark : transform().children()) mark->gameObject().setActive(false);
}

}  // namespace level
