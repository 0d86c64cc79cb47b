// Reading, storing and applying the desktop settings.
#include "state/PlayerSettings.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/settings/player_prefs.h"

namespace state {

namespace {

using platform::PlayerPrefs;

// Keeps each setting in the preferences store and passes it on to the audio groups or the display
// choice. Reads go through one clamp, so an out-of-range stored number never reaches a caller;
// setters write the store and then apply the same value. Load applies everything and fills the
// in-memory fullscreen copy, so it has to run before KeepDisplayChoice compares against that copy.
int storedInt(std::string_view key, int fallback, int lowest, int highest) {
  return std::clamp(PlayerPrefs::GetInt(key, fallback), lowest, highest);
}

int storedVolume(std::string_view key) {
  return storedInt(key, PlayerSettings::kFullVolume, 0, PlayerSettings::kFullVolume);
}

// Both sides become floats before the division, so 25 gives 0.25; in integers every percentage
// below 100 would give 0.
float fraction(int percent) {
  return static_cast<float>(percent) / static_cast<float>(PlayerSettings::kFullVolume);
}

// The fullscreen choice as last stored, so a frame's check reads no store.
bool& storedFullscreen() {
  static bool stored = false;
  return stored;
}

}  // namespace

void PlayerSettings::Load() {
  platform::Audio::setGroupVolume(platform::AudioGroup::Music, fraction(MusicVolume()));
  platform::Audio::setGroupVolume(platform::AudioGroup::Effects, fraction(EffectsVolume()));
  // The copy and the display choice get the same value, so the next KeepDisplayChoice finds no
  // difference and writes nothing.
  storedFullscreen() = Fullscreen();
  platform::DisplayChoice::fullscreen = storedFullscreen();
  platform::DisplayChoice::quality = Quality();
  platform::QualitySettings::antiAliasing = platform::antiAliasingSamples(Quality());
}

int PlayerSettings::MusicVolume() {
  return storedVolume(MusicVolumeKey);
}

void PlayerSettings::SetMusicVolume(int percent) {
  // Clamped before the write, so 130 is stored as 100 and applied as 1.0.
  percent = std::clamp(percent, 0, kFullVolume);
  PlayerPrefs::SetInt(MusicVolumeKey, percent);
  platform::Audio::setGroupVolume(platform::AudioGroup::Music, fraction(percent));
}

int PlayerSettings::EffectsVolume() {
  return storedVolume(EffectsVolumeKey);
}

void PlayerSettings::SetEffectsVolume(int percent) {
  percent = std::clamp(percent, 0, kFullVolume);
  PlayerPrefs::SetInt(EffectsVolumeKey, percent);
  platform::Audio::setGroupVolume(platform::AudioGroup::Effects, fraction(percent));
}

bool PlayerSettings::Fullscreen() {
  return storedInt(FullscreenKey, 0, 0, 1) == 1;
}

void PlayerSettings::SetFullscreen(bool fullscreen) {
  PlayerPrefs::SetInt(FullscreenKey, fullscreen ? 1 : 0);
  storedFullscreen() = fullscreen;
  platform::DisplayChoice::fullscreen = fullscreen;
}

platform::GraphicsQuality PlayerSettings::Quality() {
  // The clamp comes before the cast, so the result lies within Low to High; with nothing stored it
  // is High.
  return static_cast<platform::GraphicsQuality>(
      storedInt(QualityKey, static_cast<int>(platform::GraphicsQuality::High),
                static_cast<int>(platform::GraphicsQuality::Low),
                static_cast<int>(platform::GraphicsQuality::High)));
}

void PlayerSettings::SetQuality(platform::GraphicsQuality quality) {
  PlayerPrefs::SetInt(QualityKey, static_cast<int>(quality));
  platform::DisplayChoice::quality = quality;
  platform::QualitySettings::antiAliasing = platform::antiAliasingSamples(quality);
}

void PlayerSettings::KeepDisplayChoice() {
  // They differ only after something set the display choice directly. SetFullscreen brings the
  // copy level again, so one change costs one write.
  if (platform::DisplayChoice::fullscreen != storedFullscreen()) {
    SetFullscreen(platform::DisplayChoice::fullscreen);
  }
}

}  // namespace state
