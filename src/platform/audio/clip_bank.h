// Every clip the game can play, synthesised at start.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/synth.h"

namespace platform::synth {

struct NamedClip {
  std::string name;
  Pcm pcm;
  bool loops;  // made to repeat without a seam
};

std::vector<NamedClip> synthesiseClips(int sampleRate);

}  // namespace platform::synth
