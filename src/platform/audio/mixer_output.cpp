// The mixer device, the synthesised clips as mixer chunks, and sources mapped to channels.
#include "platform/audio/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/clip_bank.h"
#include "platform/core/log.h"
#include "platform/engine/world.h"

namespace platform {

namespace {

// Turns the game's audio calls into SDL_mixer channel operations. Opening the device comes first,
// since its actual rate and channel count decide how the clips are synthesised and converted to
// 16-bit chunks. A source's play then looks up its chunk, takes a free channel and records the
// source as that channel's owner, which is how later stops and volume changes find it. One-shots
// take channels from the same pool but leave no owner.
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency
constexpr int kChannels = 32;

// Scales 0..1 to the mixer's 0..128 steps, rounding to nearest: 0.55 gives 70.4, so 70.
int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// The flags record which steps of opening succeeded, so an early return from open() undoes just
// those, the mixer before the audio subsystem.
struct MixerOutput::Device {
  bool audioStarted = false;
  bool mixerOpen = false;
  int frequency = 0;
  int channels = 0;
  ~Device() {
    if (mixerOpen) {
      Mix_HaltChannel(-1);
      Mix_CloseAudio();
    }
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

// A clip's samples and the mixer chunk that plays them; the chunk borrows the samples.
struct MixerOutput::Sound {
  std::vector<std::int16_t> samples;
  Mix_Chunk* chunk = nullptr;
  // This body runs before the samples are destroyed, so the chunk never outlives the buffer it
  // points into.
  ~Sound() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

std::unique_ptr<MixerOutput> MixerOutput::open() {
  auto device = std::make_unique<Device>();
  device->audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!device->audioStarted) {
    Log::warning("no audio device, the game plays silent: {}", SDL_GetError());
    return nullptr;
  }
  device->mixerOpen = Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) == 0;
  Uint16 format = 0;
  if (!device->mixerOpen || Mix_QuerySpec(&device->frequency, &format, &device->channels) == 0) {
    Log::warning("no audio device, the game plays silent: {}", Mix_GetError());
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<MixerOutput> output(new MixerOutput(std::move(device)));
  Log::info("audio open: {} Hz, {} channels, {} clips", output->device_->frequency,
            output->device_->channels, output->sounds_.size());
  return output;
}

MixerOutput::MixerOutput(std::unique_ptr<Device> device)
    : device_(std::move(device)), channelOwners_(kChannels, nullptr) {
  for (synth::NamedClip& clip : synth::synthesiseClips(device_->frequency)) {
    auto sound = std::make_unique<Sound>();
    sound->samples = synth::toInt16(clip.pcm, device_->channels);
    sound->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                          static_cast<Uint32>(sound->samples.size() * sizeof(std::int16_t)));
    // Moving the pointer leaves the Sound where it is on the heap, so the chunk's address into the
    // samples stays valid.
    if (sound->chunk) sounds_.emplace(clip.name, std::move(sound));
  }
  Audio::install(this);
  masterVolumeChanged(Audio::masterVolume());
  // Sources that started before the device opened are heard from now on.
  if (World::exists()) {
    for (const auto& object : World::current().objects()) {
      for (AudioSource* source : object->getComponents<AudioSource>()) {
        if (source->isPlaying()) play(*source);
      }
    }
  }
}

MixerOutput::~MixerOutput() {
  // Uninstalls only itself, leaving an output installed since then in place. Channels are halted
  // before the members, and with them the chunks, are freed.
  if (Audio::output() == this) Audio::install(nullptr);
  Mix_HaltChannel(-1);
}

const MixerOutput::Sound* MixerOutput::sound(const std::string& clip) {
  auto it = sounds_.find(clip);
  if (it != sounds_.end()) return it->second.get();
  // The insert succeeds only the first time a name is missing, so a clip requested repeatedly
  // warns once.
  if (unknownClips_.insert(clip).second) Log::warning("no audio clip named \"{}\"", clip);
  return nullptr;
}

int MixerOutput::startOnFreeChannel(const Sound& sound, bool loop, float volume) {
  // The volume goes on before the sound starts, so no buffer is mixed at the channel's old one.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return -1;  // every channel busy: the sound is dropped
  Mix_Volume(channel, mixVolume(volume));
  return Mix_PlayChannel(channel, sound.chunk, loop ? -1 : 0);
}

void MixerOutput::play(AudioSource& source) {
  // A source holds at most one channel, so playing again restarts it. The old sound ends even when
  // the new clip is unknown or no channel is free.
  if (const int playing = channelOf(source); playing >= 0) {
    Mix_HaltChannel(playing);
    channelOwners_[playing] = nullptr;
  }
  const Sound* s = sound(source.clip);
  if (!s) return;
  const int channel = startOnFreeChannel(*s, source.loop, source.heardVolume());
  if (channel >= 0) channelOwners_[channel] = &source;
}

void MixerOutput::stop(AudioSource& source) {
  const int channel = channelOf(source);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  // groupVolumeChanged dereferences each owner left here, so a source that stops must not stay
  // listed.
  channelOwners_[channel] = nullptr;
}

void MixerOutput::volumeChanged(AudioSource& source) {
  if (const int channel = channelOf(source); channel >= 0)
    Mix_Volume(channel, mixVolume(source.heardVolume()));
}

void MixerOutput::groupVolumeChanged() {
  for (std::size_t c = 0; c < channelOwners_.size(); ++c) {
    if (const AudioSource* owner = channelOwners_[c]) {
      Mix_Volume(static_cast<int>(c), mixVolume(owner->heardVolume()));
    }
  }
}

void MixerOutput::playOneShot(const std::string& clip, float volume) {
  const Sound* s = sound(clip);
  if (!s) return;
  const int channel = startOnFreeChannel(*s, false, volume);
  // The channel may still list a source whose clip ran out; clearing it keeps that source from
  // changing or halting this one-shot.
  if (channel >= 0) channelOwners_[channel] = nullptr;
}

void MixerOutput::masterVolumeChanged(float volume) {
  Mix_MasterVolume(mixVolume(volume));
}

int MixerOutput::channelOf(const AudioSource& source) const {
  for (std::size_t c = 0; c < channelOwners_.size(); ++c) {
    if (channelOwners_[c] == &source) return static_cast<int>(c);
  }
  return -1;
}

}  // namespace platform
