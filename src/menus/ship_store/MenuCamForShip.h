// A smooth follow camera for a boat shown in the menus: turns and rises after it, then looks at it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace menus {

class MenuCamForShip : public platform::Component {
 public:
  platform::Ref<platform::GameObject> target;
  float distance = 15.0f;
  float height = 5.0f;
  float heightDamping = 3.0f;
  float rotationDamping = 3.0f;

  void LateUpdate() override;
};

}  // namespace menus
