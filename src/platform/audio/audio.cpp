// Audio state kept for the game; the installed output makes it heard.
#include "platform/audio/audio.h"

#include <algorithm>

namespace platform {

void Audio::setMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (output_) output_->masterVolumeChanged(masterVolume_);
}

void Audio::setGroupVolume(AudioGroup group, float volume) {
  groupVolumes_[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
  if (output_) output_->groupVolumeChanged();
}

void Audio::playClipAtPoint(const std::string& clip, Vector3, float volume) {
  lastOneShot_ = clip;
  if (output_) output_->playOneShot(clip, volume * groupVolume(AudioGroup::Effects));
}

void AudioSource::play() {
  playing_ = true;
  if (Audio::output()) Audio::output()->play(*this);
}

void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  if (Audio::output()) Audio::output()->stop(*this);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (Audio::output()) Audio::output()->volumeChanged(*this);
}

void AudioSource::Awake() {
  if (playOnAwake) play();
}

void AudioSource::OnDisable() {
  stop();
}

void AudioSource::OnDestroy() {
  stop();
}

}  // namespace platform
