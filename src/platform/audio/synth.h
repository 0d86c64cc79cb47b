// Building blocks of the sound synthesiser: tones made of partials, filtered noise, envelopes.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::synth {

// Mono samples, nominally in [-1, 1].
struct Pcm {
  int sampleRate = 0;
  std::vector<float> samples;

  double seconds() const;
};

Pcm silence(int sampleRate, double seconds);

// Frequency of a MIDI note number: 69 is A4 at 440 Hz, 60 is middle C.
double noteHz(double midiNote);

// A sine at `ratio` times the tone's pitch.
struct Partial {
  double ratio = 1.0;
  float amplitude = 1.0f;
};

// Rises from silence and falls back to it smoothly, so a sound never starts or ends with a click.
struct Envelope {
  double attack = 0.005;  // seconds
  double release = 0.05;  // seconds, at the end of the sound's length
  double decay = 0.0;     // exponential fall per second in between; 0 holds the level
};

struct Tone {
  double start = 0.0;   // seconds into the clip
  double length = 0.1;  // seconds, release included
  double hz = 440.0;
  double endHz = 0.0;  // glides to this pitch over the length; 0 keeps the pitch
  float gain = 1.0f;
  Envelope envelope;
  std::vector<Partial> partials{{1.0, 1.0f}};
};

struct Noise {
  double start = 0.0;
  double length = 0.1;
  float gain = 1.0f;
  Envelope envelope;
  double cutoffHz = 20000.0;  // low-pass corner at the start...
  double endCutoffHz = 0.0;   // ...sweeping to this one; 0 keeps it
  double highPassHz = 0.0;    // 0 for none
  std::uint32_t seed = 1;
};

// Mix a sound into `pcm`. In a looping clip (`wrap`) whatever runs past the end comes in again
// at the start, so the loop has no seam.
void addTone(Pcm& pcm, const Tone& tone, bool wrap = false);
void addNoise(Pcm& pcm, const Noise& noise, bool wrap = false);

// Scales the clip so its loudest sample has magnitude `peak`.
void normalise(Pcm& pcm, float peak);

// Interleaved 16-bit samples, the mono signal in each of `channels`.
std::vector<std::int16_t> toInt16(const Pcm& pcm, int channels);

}  // namespace platform::synth
