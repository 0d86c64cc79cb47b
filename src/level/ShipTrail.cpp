// The wake's opacity follows the boat's speed.
#include "level/ShipTrail.h"

#include <algorithm>

#include "level/ShipController.h"
#include "platform/engine/tintable.h"

namespace level {

void ShipTrail::Update() {
  const ShipController* drive = control.get();
  if (!drive) return;
  auto* wake = dynamic_cast<platform::Tintable*>(mTrail.get());
  if (!wake) return;
  platform::Vector4 tint = wake->tint();
  tint.a = std::clamp(drive->speed(), 0.0f, 1.0f);
  wake->setTint(tint);
}

}  // namespace level
