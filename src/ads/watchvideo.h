// The continue offer page; today only the continue checkpoint it keeps.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

class watchvideo : public platform::Component {
 public:
  // The boat and the pose a continue puts it back at; updated at spawn and at every ring.
  static inline platform::Ref<platform::GameObject> Ship;
  static inline platform::Vector3 ShipPosi{0.0f, 0.0f, 0.0f};
  static inline platform::Quaternion ShipRot{1.0f, 0.0f, 0.0f, 0.0f};
};
