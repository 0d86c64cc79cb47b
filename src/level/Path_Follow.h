// The boat's progress along the guide path: segments count only in order.
#pragma once

#include "level/LevelPart.h"
#include "platform/engine/object_ref.h"

namespace level {

class Path_Follow : public LevelPart {
 public:
  using LevelPart::LevelPart;

  float PathNumber = 0.0f;                        // segments passed
  platform::Ref<platform::GameObject> ToDestroy;  // the segment passed last

  void Start() override;
  void OnTriggerEnter(platform::GameObject& other) override;
};

}  // namespace level
