// Scores and instruments of the music loops and jingles.
#include "platform/audio/music.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform::synth {

namespace {

// A note of a score, in beats.
struct Note {
  double beat;
  double beats;
  int midi;
};

// One bar's chord, lowest note first, and the bass root under it.
struct Chord {
  std::array<int, 3> notes;
  int bass;
};

constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;  // of the tune
// The chords, bass and drums repeat every four bars: they are made once and laid twice.
constexpr int kBackingBars = 4;

const std::vector<Partial> kPluck{{1.0, 1.0f}, {2.0, 0.45f}, {3.0, 0.2f}};
const std::vector<Partial> kPad{{1.0, 1.0f}, {2.0, 0.25f}, {3.0, 0.08f}};
const std::vector<Partial> kLead{{1.0, 1.0f}, {2.0, 0.35f}, {3.0, 0.12f}, {4.0, 0.06f}};
const std::vector<Partial> kReed{{1.0, 1.0f}, {3.0, 0.33f}, {5.0, 0.18f}, {7.0, 0.1f}};
const std::vector<Partial> kBell{{1.0, 1.0f}, {2.76, 0.35f}, {5.4, 0.15f}};

// Plays `notes` with the sound of `voice` (its partials, envelope and gain) into a loop.
void play(Pcm& pcm, double beatSeconds, const std::vector<Note>& notes, const Tone& voice,
          bool wrap) {
  for (const Note& n : notes) {
    Tone tone = voice;
    tone.start = n.beat * beatSeconds;
    tone.length = n.beats * beatSeconds;
    tone.hz = noteHz(n.midi);
    addTone(pcm, tone, wrap);
  }
}

// Notes given bar by bar, with beats counted from each bar's start.
std::vector<Note> byBar(const std::vector<std::vector<Note>>& bars) {
  std::vector<Note> notes;
  for (std::size_t bar = 0; bar < bars.size(); ++bar) {
    for (Note n : bars[bar]) {
      n.beat += static_cast<double>(bar * kBeatsPerBar);
      notes.push_back(n);
    }
  }
  return notes;
}

Tone voice(const std::vector<Partial>& partials, float gain, Envelope envelope) {
  Tone t;
  t.partials = partials;
  t.gain = gain;
  t.envelope = envelope;
  return t;
}

void chords(Pcm& pcm, double beatSeconds, const std::array<Chord, kBackingBars>& progression,
            float gain) {
  std::vector<Note> notes;
  for (int bar = 0; bar < kBackingBars; ++bar) {
    // A little longer than the bar, so each chord fades under the next one (and the last under the
    // first).
    for (int midi : progression[bar].notes) notes.push_back({bar * 4.0, 4.3, midi});
  }
  play(pcm, beatSeconds, notes, voice(kPad, gain, {0.12, 0.35, 0.15}), true);
}

Pcm backingLoop(int sampleRate, double beatSeconds) {
  return silence(sampleRate, kBackingBars * kBeatsPerBar * beatSeconds);
}

// The whole piece: the backing loop laid end to end under the tune's bars.
Pcm layBacking(const Pcm& backing) {
  constexpr int kTimes = kBars / kBackingBars;
  Pcm pcm{backing.sampleRate, std::vector<float>(backing.samples.size() * kTimes)};
  for (int i = 0; i < kTimes; ++i) {
    std::copy(backing.samples.begin(), backing.samples.end(),
              pcm.samples.begin() + i * backing.samples.size());
  }
  return pcm;
}

}  // namespace

Pcm levelMusic(int sampleRate) {
  const double beat = 60.0 / 112.0;
  Pcm backing = backingLoop(sampleRate, beat);
  // C, Am, F, G.
  const std::array<Chord, kBackingBars> progression{
      {{{60, 64, 67}, 48}, {{60, 64, 69}, 45}, {{60, 65, 69}, 41}, {{59, 62, 67}, 43}}};
  chords(backing, beat, progression, 0.09f);

  std::vector<Note> bass;
  for (int bar = 0; bar < kBackingBars; ++bar) {
    const int root = progression[bar].bass;
    bass.push_back({bar * 4.0, 0.9, root});
    bass.push_back({bar * 4.0 + 1.5, 0.45, root + 12});
    bass.push_back({bar * 4.0 + 2.0, 0.9, root});
    bass.push_back({bar * 4.0 + 3.0, 0.9, root + 7});
  }
  play(backing, beat, bass, voice(kPluck, 0.3f, {0.006, 0.06, 2.5}), true);

  for (int b = 0; b < kBackingBars * kBeatsPerBar; ++b) {
    if (b % 2 == 0) {
      Tone kick = voice({{1.0, 1.0f}}, 0.45f, {0.002, 0.05, 12.0});
      kick.start = b * beat;
      kick.length = 0.18;
      kick.hz = 110.0;
      kick.endHz = 45.0;
      addTone(backing, kick, true);
    } else {
      addNoise(backing, {b * beat, 0.12, 0.5f, {0.002, 0.05, 20.0}, 5000.0, 0.0, 1200.0, 7u + b},
               true);
    }
    addNoise(backing,
             {(b + 0.5) * beat, 0.045, 0.35f, {0.001, 0.03, 40.0}, 20000.0, 0.0, 6000.0, 100u + b},
             true);
  }
  Pcm pcm = layBacking(backing);

  const std::vector<Note> tune = byBar({
      {{0, 1, 76}, {1, 1, 79}, {2, 1.5, 84}, {3.5, 0.5, 83}},
      {{0, 1, 81}, {1, 1, 76}, {2, 2, 72}},
      {{0, 1, 77}, {1, 1, 81}, {2, 1, 84}, {3, 1, 81}},
      {{0, 1.5, 79}, {1.5, 0.5, 77}, {2, 1, 76}, {3, 1, 74}},
      {{0, 1, 76}, {1, 1, 79}, {2, 1, 84}, {3, 1, 88}},
      {{0, 1, 86}, {1, 0.5, 84}, {1.5, 0.5, 83}, {2, 2, 81}},
      {{0, 1, 81}, {1, 1, 84}, {2, 1, 77}, {3, 1, 81}},
      {{0, 1, 86}, {1, 1, 83}, {2, 1, 79}, {3, 1, 83}},
  });
  play(pcm, beat, tune, voice(kLead, 0.2f, {0.008, 0.08, 1.8}), true);
  normalise(pcm, 0.6f);
  return pcm;
}

Pcm menuMusic(int sampleRate) {
  const double beat = 60.0 / 92.0;
  Pcm backing = backingLoop(sampleRate, beat);
  // F, Dm, Bb, C.
  const std::array<Chord, kBackingBars> progression{
      {{{53, 57, 60}, 41}, {{53, 57, 62}, 38}, {{53, 58, 62}, 34}, {{52, 55, 60}, 36}}};
  chords(backing, beat, progression, 0.06f);

  std::vector<Note> bass;
  std::vector<Note> arpeggio;
  for (int bar = 0; bar < kBackingBars; ++bar) {
    const Chord& c = progression[bar];
    bass.push_back({bar * 4.0, 2.0, c.bass});
    bass.push_back({bar * 4.0 + 2.0, 2.0, c.bass + 7});
    const std::array<int, 8> pattern{c.notes[0], c.notes[1], c.notes[2],      c.notes[0] + 12,
                                     c.notes[2], c.notes[1], c.notes[0] + 12, c.notes[2]};
    for (int i = 0; i < 8; ++i) arpeggio.push_back({bar * 4.0 + i * 0.5, 0.6, pattern[i] + 12});
  }
  play(backing, beat, bass, voice(kPluck, 0.28f, {0.01, 0.2, 0.8}), true);
  play(backing, beat, arpeggio, voice(kPluck, 0.08f, {0.004, 0.1, 3.0}), true);
  for (int b = 0; b < kBackingBars * kBeatsPerBar; ++b) {
    addNoise(backing,
             {(b + 0.5) * beat, 0.06, 0.15f, {0.01, 0.04, 25.0}, 20000.0, 0.0, 7000.0, 300u + b},
             true);
  }
  Pcm pcm = layBacking(backing);

  const std::vector<Note> tune = byBar({
      {{0, 2, 81}, {2, 1, 84}, {3, 1, 81}},
      {{0, 2, 77}, {2, 2, 74}},
      {{0, 1, 74}, {1, 1, 77}, {2, 2, 82}},
      {{0, 1, 81}, {1, 1, 79}, {2, 2, 76}},
      {{0, 1, 81}, {1, 1, 84}, {2, 2, 84}},
      {{0, 1, 86}, {1, 1, 84}, {2, 2, 81}},
      {{0, 1, 82}, {1, 1, 81}, {2, 1, 79}, {3, 1, 77}},
      {{0, 2, 76}, {2, 2, 79}},
  });
  play(pcm, beat, tune, voice(kLead, 0.17f, {0.03, 0.15, 0.9}), true);
  normalise(pcm, 0.6f);
  return pcm;
}

Pcm winJingle(int sampleRate) {
  Pcm pcm = silence(sampleRate, 2.0);
  const Tone pluck = voice(kPluck, 0.35f, {0.004, 0.06, 3.0});
  // A rising G-C-E-G run into a held C major chord with a sparkle on top.
  play(pcm, 0.11, {{0, 2.2, 67}, {1, 2.2, 72}, {2, 2.2, 76}, {3, 2.2, 79}}, pluck, false);
  play(pcm, 0.11, {{4.2, 13, 72}, {4.2, 13, 76}, {4.2, 13, 79}, {4.2, 13, 84}},
       voice(kLead, 0.22f, {0.01, 0.4, 1.2}), false);
  play(pcm, 0.11, {{4.2, 6, 88}, {5.5, 6, 91}}, voice(kBell, 0.12f, {0.003, 0.2, 4.0}), false);
  normalise(pcm, 0.75f);
  return pcm;
}

Pcm failJingle(int sampleRate) {
  Pcm pcm = silence(sampleRate, 2.3);
  // G, F sharp, F, then a long sagging E: the classic "try again".
  const Tone reed = voice(kReed, 0.25f, {0.02, 0.08, 0.8});
  play(pcm, 0.34, {{0, 0.95, 67}, {1, 0.95, 66}, {2, 0.95, 65}}, reed, false);
  Tone last = reed;
  last.start = 1.02;
  last.length = 1.2;
  last.hz = noteHz(64);
  last.endHz = noteHz(63.4);
  last.envelope = {0.02, 0.4, 0.9};
  addTone(pcm, last, false);
  play(pcm, 0.34, {{3, 3.5, 40}}, voice(kPluck, 0.3f, {0.01, 0.4, 1.0}), false);
  normalise(pcm, 0.75f);
  return pcm;
}

}  // namespace platform::synth
