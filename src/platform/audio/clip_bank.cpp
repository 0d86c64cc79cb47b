// The names of the clips and the recipes that make them.
#include "platform/audio/clip_bank.h"

#include "platform/audio/clip_names.h"
#include "platform/audio/effects.h"
#include "platform/audio/music.h"

namespace platform::synth {

std::vector<NamedClip> synthesiseClips(int sampleRate) {
  std::vector<NamedClip> bank;
  bank.push_back({clips::kButton, click(sampleRate), false});
  bank.push_back({clips::kEngineHum, engineHum(sampleRate), true});
  bank.push_back({clips::kLevelMusic, levelMusic(sampleRate), true});
  bank.push_back({clips::kMenuMusic, menuMusic(sampleRate), true});
  bank.push_back({clips::kWinJingle, winJingle(sampleRate), false});
  bank.push_back({clips::kFailJingle, failJingle(sampleRate), false});
  bank.push_back({clips::kStar, star(sampleRate), false});
  bank.push_back({clips::kDoor, door(sampleRate), false});
  bank.push_back({clips::kDocking, docking(sampleRate), false});
  bank.push_back({clips::kCrash, crash(sampleRate), false});
  bank.push_back({clips::kSwipe, swipe(sampleRate), false});
  return bank;
}

}  // namespace platform::synth
