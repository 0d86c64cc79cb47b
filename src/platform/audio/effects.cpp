// Recipes of the sound effects.
#include "platform/audio/effects.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace platform::synth {

namespace {

const std::vector<Partial> kBell{{1.0, 1.0f}, {2.76, 0.35f}, {5.4, 0.15f}, {8.93, 0.06f}};
const std::vector<Partial> kMotor{{1.0, 1.0f}, {2.0, 0.5f}, {3.0, 0.3f}};

Tone tone(double start, double length, double hz, double endHz, float gain, Envelope envelope,
          std::vector<Partial> partials = {{1.0, 1.0f}}) {
  return {start, length, hz, endHz, gain, envelope, std::move(partials)};
}

}  // namespace

Pcm engineHum(int sampleRate) {
  constexpr double kSeconds = 2.0;
  // Whole numbers of cycles in the loop for every partial and the throb: the end meets the start.
  constexpr double kFundamentalHz = 50.0;
  constexpr double kThrobHz = 8.0;
  constexpr std::array<float, 5> kHarmonics{1.0f, 0.7f, 0.45f, 0.3f, 0.15f};
  Pcm pcm = silence(sampleRate, kSeconds);
  const double twoPi = 2.0 * std::numbers::pi;
  // The rumble under it: noise low-passed round the loop twice, so the filter's state at the
  // start is the one it has at the end.
  std::vector<float> rumble(pcm.samples.size());
  Pcm noise = silence(sampleRate, kSeconds);
  addNoise(noise, {0.0, kSeconds, 1.0f, {0.0, 0.0, 0.0}, 20000.0, 0.0, 0.0, 42u});
  const double a = 1.0 - std::exp(-twoPi * 300.0 / sampleRate);
  double low = 0.0;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < noise.samples.size(); ++i) {
      low += a * (noise.samples[i] - low);
      rumble[i] = static_cast<float>(low);
    }
  }
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    double drone = 0.0;
    for (std::size_t k = 0; k < kHarmonics.size(); ++k) {
      drone += kHarmonics[k] * std::sin(twoPi * kFundamentalHz * static_cast<double>(k + 1) * t);
    }
    const double throb = 1.0 + 0.3 * std::sin(twoPi * kThrobHz * t);
    pcm.samples[i] = static_cast<float>(throb * (drone + 2.5 * rumble[i]));
  }
  normalise(pcm, 0.55f);
  return pcm;
}

Pcm click(int sampleRate) {
  Pcm pcm = silence(sampleRate, 0.07);
  addTone(pcm, tone(0.0, 0.05, 1800.0, 1100.0, 0.8f, {0.001, 0.02, 60.0}));
  addNoise(pcm, {0.0, 0.03, 0.3f, {0.001, 0.015, 0.0}, 20000.0, 0.0, 2000.0, 5u});
  normalise(pcm, 0.6f);
  return pcm;
}

Pcm star(int sampleRate) {
  Pcm pcm = silence(sampleRate, 0.75);
  // B5 then E6: a bright two-note chime with a shimmer an octave up.
  addTone(pcm, tone(0.0, 0.2, noteHz(83), 0.0, 0.5f, {0.002, 0.08, 6.0}, kBell));
  addTone(pcm, tone(0.09, 0.62, noteHz(88), 0.0, 0.6f, {0.002, 0.2, 5.0}, kBell));
  addTone(pcm, tone(0.12, 0.3, noteHz(100), 0.0, 0.15f, {0.002, 0.1, 8.0}));
  normalise(pcm, 0.8f);
  return pcm;
}

Pcm door(int sampleRate) {
  Pcm pcm = silence(sampleRate, 1.1);
  // A motor drives the door along (hiss and whine rising), then it stops with a clunk.
  addNoise(pcm, {0.0, 0.9, 0.5f, {0.15, 0.2, 0.0}, 300.0, 1400.0, 0.0, 11u});
  addTone(pcm, tone(0.0, 0.9, 70.0, 95.0, 0.25f, {0.15, 0.2, 0.0}, kMotor));
  addTone(pcm, tone(0.85, 0.15, 160.0, 55.0, 0.8f, {0.002, 0.05, 25.0}));
  addNoise(pcm, {0.85, 0.08, 0.6f, {0.001, 0.04, 0.0}, 800.0, 0.0, 0.0, 12u});
  normalise(pcm, 0.8f);
  return pcm;
}

Pcm docking(int sampleRate) {
  Pcm pcm = silence(sampleRate, 1.6);
  // The hull bumps the fenders, a rope creaks, the ship's bell rings twice.
  addTone(pcm, tone(0.0, 0.35, 95.0, 40.0, 0.9f, {0.003, 0.1, 10.0}));
  addNoise(pcm, {0.0, 0.2, 0.6f, {0.002, 0.1, 0.0}, 500.0, 0.0, 0.0, 21u});
  addTone(pcm, tone(0.15, 0.4, 300.0, 260.0, 0.12f, {0.05, 0.15, 2.0},
                    {{1.0, 1.0f}, {2.0, 0.6f}, {3.0, 0.5f}}));
  addTone(pcm, tone(0.3, 0.7, noteHz(79), 0.0, 0.45f, {0.002, 0.25, 3.0}, kBell));
  addTone(pcm, tone(0.65, 0.9, noteHz(79), 0.0, 0.35f, {0.002, 0.35, 3.0}, kBell));
  normalise(pcm, 0.8f);
  return pcm;
}

Pcm crash(int sampleRate) {
  Pcm pcm = silence(sampleRate, 1.4);
  // A burst that darkens as it dies, a deep boom and a clang of hull plates.
  addNoise(pcm, {0.0, 1.3, 1.0f, {0.002, 0.3, 2.5}, 4000.0, 250.0, 0.0, 31u});
  addTone(pcm, tone(0.0, 0.8, 85.0, 32.0, 0.9f, {0.002, 0.2, 4.0}));
  addTone(pcm, tone(0.01, 0.9, 310.0, 0.0, 0.35f, {0.002, 0.3, 5.0},
                    {{1.0, 1.0f}, {1.83, 0.7f}, {2.59, 0.5f}, {3.7, 0.3f}}));
  normalise(pcm, 0.8f);
  return pcm;
}

Pcm swipe(int sampleRate) {
  Pcm pcm = silence(sampleRate, 0.3);
  addNoise(pcm, {0.0, 0.28, 1.0f, {0.1, 0.15, 0.0}, 1500.0, 6000.0, 800.0, 41u});
  normalise(pcm, 0.6f);
  return pcm;
}

}  // namespace platform::synth
