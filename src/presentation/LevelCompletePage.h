// The level complete page; today it publishes itself and its coin label.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

class LevelCompletePage : public platform::Component {
 public:
  platform::Ref<platform::Text> Cash_Avail;  // coins available

  static inline LevelCompletePage* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
};
