// Binding the desktop controls to the stored settings.
#include "menus/SettingsControls.h"

#include <cmath>
#include <string>

#include "platform/render/render_settings.h"
#include "state/PlayerSettings.h"
#include "widgets/visibility.h"

namespace menus {

namespace {

using platform::GraphicsQuality;
using state::PlayerSettings;

// Ties the settings page to PlayerSettings in both directions. A moved slider or a pressed button
// writes to the store, then Show reads the store back into every control, so the labels follow
// what was stored and not the raw input. Show also sets the sliders, and the showing_ flag keeps
// that from being taken for a user's change.
const char* qualityName(GraphicsQuality quality) {
  switch (quality) {
    case GraphicsQuality::Low:
      return "LOW";
    case GraphicsQuality::Medium:
      return "MEDIUM";
    case GraphicsQuality::High:
      break;
  }
  return "HIGH";
}

std::string qualityDetailText(GraphicsQuality quality) {
  const int samples = platform::antiAliasingSamples(quality);
  // The automatic value is a marker and not a sample count, so it is tested before the number is
  // used.
  if (samples == platform::QualitySettings::kAutomatic) return "4x anti-aliasing where a GPU draws";
  return samples > 0 ? std::to_string(samples) + "x anti-aliasing" : "no anti-aliasing";
}

std::string percentText(int percent) {
  return std::to_string(percent) + "%";
}

}  // namespace

SettingsControls::SettingsControls() {
  bindOperation("ToggleFullscreen", [this] { ToggleFullscreen(); });
  bindOperation("NextQuality", [this] { NextQuality(); });
}

void SettingsControls::Start() {
  const platform::Ref<SettingsControls> self(this);
  const auto keep = [self](const platform::Ref<platform::Slider>& slider, void (*store)(int)) {
    if (platform::Slider* s = slider.get()) {
      s->onValueChanged.addListener([self, store](float value) {
        SettingsControls* page = self.get();
        // Setting a slider from Show can land here; without the flag it would store the value
        // again and call Show from within itself.
        if (!page || page->showing_) return;
        // Rounds to the nearest whole percent, so 49.6 is stored as 50 where a plain cast would
        // give 49.
        store(static_cast<int>(std::lround(value)));
        page->Show();
      });
    }
  };
  keep(musicSlider, &PlayerSettings::SetMusicVolume);
  keep(effectsSlider, &PlayerSettings::SetEffectsVolume);
  Show();
}

void SettingsControls::OnEnable() {
  Show();
}

void SettingsControls::Update() {
  if (fullscreenValue) {
    // Reads the live display state each frame, so a switch made outside this page shows up without
    // a call to Show.
    widgets::setText(fullscreenValue, platform::DisplayChoice::fullscreen ? "ON" : "OFF");
  }
}

void SettingsControls::ToggleFullscreen() {
  PlayerSettings::SetFullscreen(!PlayerSettings::Fullscreen());
  Show();
}

void SettingsControls::NextQuality() {
  // The wrap relies on High being the last value: with Low, Medium and High as 0, 1 and 2, High
  // gives (2 + 1) % 3 = 0, which is Low.
  const int next = (static_cast<int>(PlayerSettings::Quality()) + 1) %
                   (static_cast<int>(GraphicsQuality::High) + 1);
  PlayerSettings::SetQuality(static_cast<GraphicsQuality>(next));
  Show();
}

void SettingsControls::Show() {
  showing_ = true;
  // Both volumes are read before either slider is touched, so the sliders and labels show the same
  // pair.
  const int music = PlayerSettings::MusicVolume();
  const int effects = PlayerSettings::EffectsVolume();
  if (platform::Slider* slider = musicSlider.get()) slider->setValue(static_cast<float>(music));
  if (platform::Slider* slider = effectsSlider.get()) slider->setValue(static_cast<float>(effects));
  showing_ = false;
  widgets::setText(musicValue, percentText(music));
  widgets::setText(effectsValue, percentText(effects));
  widgets::setText(fullscreenValue, PlayerSettings::Fullscreen() ? "ON" : "OFF");
  widgets::setText(qualityValue, qualityName(PlayerSettings::Quality()));
  widgets::setText(qualityDetail, qualityDetailText(PlayerSettings::Quality()));
}

}  // namespace menus
