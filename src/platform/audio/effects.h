// Sound effects made in code: the engine's hum loop and the short one-shots.
#pragma once

#include "platform/audio/synth.h"

namespace platform::synth {

// A low diesel drone with a piston throb, two seconds that loop without a seam.
Pcm engineHum(int sampleRate);
Pcm click(int sampleRate);
Pcm star(int sampleRate);
Pcm door(int sampleRate);
Pcm docking(int sampleRate);
Pcm crash(int sampleRate);
Pcm swipe(int sampleRate);

}  // namespace platform::synth
