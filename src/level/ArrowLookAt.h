// The guide arrow: points at a ring still to fly through, then at the level's destination.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace level {

class ArrowLookAt : public platform::Component {
 public:
  platform::Ref<platform::GameObject> MyDestination;  // the object tagged "Target"
  platform::Ref<platform::GameObject> lookatObj;      // what the arrow points at

  void Awake() override;
  void Start() override;
  void Update() override;

  void LookTheArrow();
};

}  // namespace level
