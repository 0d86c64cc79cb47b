// Sound through SDL2_mixer: audio sources and one-shots heard on the audio device.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace platform {

class MixerOutput : public AudioOutput {
 public:
  // Opens the audio device, synthesises every clip and becomes the game's audio output for
  // as long as it lives. Without a device: nullptr and one warning, and the game stays silent.
  static std::unique_ptr<MixerOutput> open();
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  void play(AudioSource& source) override;
  void stop(AudioSource& source) override;
  void volumeChanged(AudioSource& source) override;
  void playOneShot(const std::string& clip, float volume) override;
  void groupVolumeChanged() override;
  void masterVolumeChanged(float volume) override;

  // The mixer channel the source last started on, or -1.
  int channelOf(const AudioSource& source) const;

 private:
  struct Device;
  struct Sound;
  explicit MixerOutput(std::unique_ptr<Device> device);
  const Sound* sound(const std::string& clip);
  int startOnFreeChannel(const Sound& sound, bool loop, float volume);

  // Declared first so it closes last, after every sound is freed.
  std::unique_ptr<Device> device_;
  std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds_;
  std::vector<const AudioSource*> channelOwners_;
  std::set<std::string, std::less<>> unknownClips_;
};

}  // namespace platform
