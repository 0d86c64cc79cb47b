// Tones, noise, envelopes and sample conversion of the synthesiser.
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A smooth ramp from 0 to 1 over `seconds`, flat at both ends.
double ramp(double t, double seconds) {
  if (seconds <= 0.0 || t >= seconds) return 1.0;
  if (t <= 0.0) return 0.0;
  const double x = t / seconds;
  return x * x * (3.0 - 2.0 * x);
}

// Walks the samples a sound lands on; in a loop it comes round to the start again.
class Cursor {
 public:
  Cursor(Pcm& pcm, long first, bool wrap)
      : samples_(pcm.samples),
        size_(static_cast<long>(pcm.samples.size())),
        at_(first),
        wrap_(wrap) {
    if (wrap_ && size_ > 0) at_ = ((first % size_) + size_) % size_;
  }
  void add(double v) {
    if (at_ >= 0 && at_ < size_) samples_[at_] += static_cast<float>(v);
    if (++at_ == size_ && wrap_) at_ = 0;
  }

 private:
  std::vector<float>& samples_;
  long size_;
  long at_;
  bool wrap_;
};

// The envelope's rise and fall, without the decay: 1 between them.
double edges(const Envelope& e, double t, double length) {
  return ramp(t, e.attack) * ramp(length - t, e.release);
}

// An exponential sweep from `hz` to `endHz` over `length`, even to the ear.
double pitchAt(double hz, double endHz, double t, double length) {
  if (endHz <= 0.0 || length <= 0.0) return hz;
  return hz * std::pow(endHz / hz, std::clamp(t / length, 0.0, 1.0));
}

class WhiteNoise {
 public:
  explicit WhiteNoise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// Coefficient of a one-pole low-pass at `hz`.
double onePole(double hz, int sampleRate) {
  return 1.0 - std::exp(-kTwoPi * hz / sampleRate);
}

}  // namespace

double Pcm::seconds() const {
  return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
}

Pcm silence(int sampleRate, double seconds) {
  return {sampleRate,
          std::vector<float>(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f)};
}

double noteHz(double midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

void addTone(Pcm& pcm, const Tone& tone, bool wrap) {
  const double rate = pcm.sampleRate;
  const long first = std::lround(tone.start * rate);
  const auto count = static_cast<std::size_t>(std::max(0L, std::lround(tone.length * rate)));
  const bool glides = tone.endHz > 0.0;
  // Partials above the highest pitch the rate can carry would fold back as noise.
  const double topHz = std::max(tone.hz, tone.endHz);
  std::vector<double> wave(count, 0.0);
  for (const Partial& p : tone.partials) {
    if (p.ratio * topHz >= 0.45 * rate) continue;
    if (glides) {
      // The pitch changes by the same factor every sample: an exponential glide.
      const double factor = std::pow(tone.endHz / tone.hz,
                                     1.0 / static_cast<double>(std::max<std::size_t>(count, 1)));
      double step = kTwoPi * p.ratio * tone.hz / rate;
      double phase = 0.0;
      for (double& w : wave) {
        w += p.amplitude * std::sin(phase);
        phase += step;
        step *= factor;
      }
    } else {
      // A unit phasor turned by the same angle every sample: a sine without calling sin.
      const double step = kTwoPi * p.ratio * tone.hz / rate;
      const double stepCos = std::cos(step);
      const double stepSin = std::sin(step);
      double c = 1.0;
      double s = 0.0;
      for (double& w : wave) {
        w += p.amplitude * s;
        const double next = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = next;
      }
    }
  }
  const double decayStep = std::exp(-tone.envelope.decay / rate);
  double decay = 1.0;
  Cursor cursor(pcm, first, wrap);
  for (std::size_t i = 0; i < count; ++i, decay *= decayStep) {
    const double t = static_cast<double>(i) / rate;
    cursor.add(tone.gain * edges(tone.envelope, t, tone.length) * decay * wave[i]);
  }
}

void addNoise(Pcm& pcm, const Noise& noise, bool wrap) {
  const double rate = pcm.sampleRate;
  const long first = std::lround(noise.start * rate);
  const long count = std::lround(noise.length * rate);
  const bool sweeps = noise.endCutoffHz > 0.0;
  WhiteNoise white(noise.seed);
  double low = 0.0;
  double floor = 0.0;
  double lowCoefficient = onePole(std::min(noise.cutoffHz, 0.45 * rate), pcm.sampleRate);
  const double floorCoefficient =
      noise.highPassHz > 0.0 ? onePole(noise.highPassHz, pcm.sampleRate) : 0.0;
  const double decayStep = std::exp(-noise.envelope.decay / rate);
  double decay = 1.0;
  Cursor cursor(pcm, first, wrap);
  for (long i = 0; i < count; ++i, decay *= decayStep) {
    const double t = i / rate;
    // A sweep moves slowly against the rate: a new corner every 32 samples is smooth enough.
    if (sweeps && i % 32 == 0) {
      const double cutoff = pitchAt(noise.cutoffHz, noise.endCutoffHz, t, noise.length);
      lowCoefficient = onePole(std::min(cutoff, 0.45 * rate), pcm.sampleRate);
    }
    low += lowCoefficient * (white.next() - low);
    floor += floorCoefficient * (low - floor);
    const double v = noise.highPassHz > 0.0 ? low - floor : low;
    cursor.add(noise.gain * edges(noise.envelope, t, noise.length) * decay * v);
  }
}

void normalise(Pcm& pcm, float peak) {
  float loudest = 0.0f;
  for (float s : pcm.samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& s : pcm.samples) s *= scale;
}

std::vector<std::int16_t> toInt16(const Pcm& pcm, int channels) {
  channels = std::max(channels, 1);
  std::vector<std::int16_t> out;
  out.reserve(pcm.samples.size() * static_cast<std::size_t>(channels));
  for (float s : pcm.samples) {
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    out.insert(out.end(), static_cast<std::size_t>(channels), v);
  }
  return out;
}

}  // namespace platform::synth
