// The settings page's desktop controls: music and effects volume, fullscreen and the graphics
// quality, shown from the settings store and kept there as they change.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace menus {

class SettingsControls : public platform::Component {
 public:
  // Sliders from 0 to 100; each takes over its volume as it moves.
  platform::Ref<platform::Slider> musicSlider;
  platform::Ref<platform::Slider> effectsSlider;
  platform::Ref<platform::Text> musicValue;
  platform::Ref<platform::Text> effectsValue;
  platform::Ref<platform::Text> fullscreenValue;
  platform::Ref<platform::Text> qualityValue;
  platform::Ref<platform::Text> qualityDetail;

  SettingsControls();

  void Start() override;
  void OnEnable() override;
  // Also switched with F11; the page shows whichever came last.
  void Update() override;

  void ToggleFullscreen();
  // Low, medium, high, then low again.
  void NextQuality();

 private:
  void Show();
  bool showing_ = false;  // the sliders are being set to the stored values, not moved
};

}  // namespace menus
