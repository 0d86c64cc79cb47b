// The wake's opacity follows the boat's speed.
#include "level/ShipTrail.h"

#include <algorithm>

#include "level/ShipController.h"
#include "platform/engine/tintable.h"

void ShipTrail::Update() {
  if (!control) return;
  auto* wake = dynamic_cast<platform::Tintable*>(mTrail.get());
  if (!wake) return;
  platform::Vector4 tint = wake->tint();
  tint.a = std::clamp(ShipController::mSpeed, 0.0f, 1.0f);
  wake->setTint(tint);
}
