// Audio sources, one-shot clips and the master volume; silent until an output is installed.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/tween_volume.h"

namespace platform {

class AudioSource;

// Music and effects have volumes of their own, under the master volume.
enum class AudioGroup { Effects, Music };

// Where sound goes: the mixer in a window, nothing headless.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void play(AudioSource& source) = 0;
  virtual void stop(AudioSource& source) = 0;
  virtual void volumeChanged(AudioSource& source) = 0;
  virtual void playOneShot(const std::string& clip, float volume) = 0;
  virtual void masterVolumeChanged(float volume) = 0;
  // A group's volume changed: every playing source is heard at its `heardVolume` again.
  virtual void groupVolumeChanged() = 0;
};

class Audio {
 public:
  static void install(AudioOutput* output) { output_ = output; }
  static AudioOutput* output() { return output_; }
  static float masterVolume() { return masterVolume_; }
  static void setMasterVolume(float volume);
  static float groupVolume(AudioGroup group) { return groupVolumes_[static_cast<int>(group)]; }
  static void setGroupVolume(AudioGroup group, float volume);
  // Plays a clip once, among the effects; where it plays matters only for how loud it is heard.
  static void playClipAtPoint(const std::string& clip, Vector3 position, float volume = 1.0f);
  // Name of the last one-shot clip played, for tests and reports.
  static const std::string& lastOneShot() { return lastOneShot_; }

 private:
  static inline AudioOutput* output_ = nullptr;
  static inline float masterVolume_ = 1.0f;
  static inline float groupVolumes_[2] = {1.0f, 1.0f};
  static inline std::string lastOneShot_;
};

class AudioSource : public Component, public HasVolume {
 public:
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;
  AudioGroup group = AudioGroup::Effects;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  float volume() const override { return volume_; }
  void setVolume(float volume) override;
  // The source's volume under its group's.
  float heardVolume() const { return volume_ * Audio::groupVolume(group); }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool playing_ = false;
  float volume_ = 1.0f;
};

}  // namespace platform
