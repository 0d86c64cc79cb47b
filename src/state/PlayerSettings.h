// The player's desktop settings in the settings store: music and effects volume, fullscreen and
// the graphics quality, applied to the audio and the display as they are read or changed.
#pragma once

#include <string_view>

#include "platform/render/render_settings.h"

namespace state {

class PlayerSettings {
 public:
  static constexpr std::string_view MusicVolumeKey = "MusicVolume";      // 0 to 100
  static constexpr std::string_view EffectsVolumeKey = "EffectsVolume";  // 0 to 100
  static constexpr std::string_view FullscreenKey = "Fullscreen";        // 0 or 1
  static constexpr std::string_view QualityKey = "GraphicsQuality";      // 0 low to 2 high
  static constexpr int kFullVolume = 100;

  // Reads every setting and applies it; a stored value out of its range counts as the nearest
  // one allowed.
  static void Load();

  static int MusicVolume();
  static void SetMusicVolume(int percent);
  static int EffectsVolume();
  static void SetEffectsVolume(int percent);
  static bool Fullscreen();
  static void SetFullscreen(bool fullscreen);
  static platform::GraphicsQuality Quality();
  // The anti-aliasing it picks applies from the next frame.
  static void SetQuality(platform::GraphicsQuality quality);

  // Stores a fullscreen choice made outside the settings page (the F11 key); cheap per frame.
  static void KeepDisplayChoice();
};

}  // namespace state
