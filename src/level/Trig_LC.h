// An AI ship's crash trigger: ramming it stops the boat and fails the level 5 s later.
#pragma once

#include "platform/audio/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class Trig_LC : public platform::Component {
 public:
  platform::Ref<platform::AudioSource> Hit_BGS;  // on the object named "Hit_BGS"

  static inline Trig_LC* Instance = nullptr;  // the last one started
  static inline bool IsHit = false;           // a crash has happened in this level

  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
};
