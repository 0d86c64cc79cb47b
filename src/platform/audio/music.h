// The game's music, composed in code: two seamless loops and the win and fail jingles.
#pragma once

#include "platform/audio/synth.h"

namespace platform::synth {

// Eight bars in C major at 112 beats a minute: drums, bass, chords and a tune.
Pcm levelMusic(int sampleRate);
// Eight calmer bars in F major at 92 beats a minute: bass, arpeggios and a tune.
Pcm menuMusic(int sampleRate);
Pcm winJingle(int sampleRate);
Pcm failJingle(int sampleRate);

}  // namespace platform::synth
