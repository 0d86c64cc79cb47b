// An AI ship's crash trigger: ramming it stops the boat and fails the level 5 s later.
#pragma once

#include "level/LevelPart.h"
#include "platform/audio/audio.h"
#include "platform/engine/object_ref.h"

namespace level {

class Trig_LC : public LevelPart {
 public:
  platform::Ref<platform::AudioSource> Hit_BGS;  // on the object named "Hit_BGS"

  using LevelPart::LevelPart;

  void Start() override;
  void OnCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace level
