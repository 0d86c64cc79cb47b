// The boat's progress along the guide path: segments count only in order.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class Path_Follow : public platform::Component {
 public:
  float PathNumber = 0.0f;                        // segments passed
  platform::Ref<platform::GameObject> ToDestroy;  // the segment passed last

  static inline Path_Follow* PathRefScript = nullptr;

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(platform::GameObject& other) override;
};
