// The four-position gear lever: throttle, engine sound and rear view by lever position.
#pragma once

#include "level/LevelPart.h"
#include "platform/audio/audio.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/tween_handle.h"
#include "platform/ui/controls.h"

namespace level {

class ShipController;

class GearSystem : public LevelPart {
 public:
  using LevelPart::LevelPart;

  // Whole values 0..3: full ahead, slow ahead, stop, reverse. Found by the tag "GearBox".
  platform::Ref<platform::Slider> gearSlider;
  int gearValue = 2;
  platform::Ref<ShipController> inputDetected;
  platform::Ref<platform::GameObject> MyPlayer;
  platform::Ref<platform::AudioSource> Accel_BGS;  // found by the object name "Accel_BGS"
  // Rear-view camera, the object named "CameraBackView"; shown in reverse only.
  platform::Ref<platform::GameObject> BackView;
  platform::Ref<platform::GameObject> BackWindow;

  void Start() override;
  void LateUpdate() override;

  void GearValueCheck();
  void GearSet(int gear);

 private:
  void fadeEngineTo(float volume);

  platform::TweenHandle engineFade_;
};

}  // namespace level
