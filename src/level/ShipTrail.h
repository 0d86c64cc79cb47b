// The boat's wake: as opaque as the boat is fast.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace level {

class ShipController;

class ShipTrail : public platform::Component {
 public:
  platform::Ref<ShipController> control;
  // The wake's renderer: any component that takes a tint.
  platform::Ref<platform::Component> mTrail;

  void Update() override;
};

}  // namespace level
