// Synthesised clips: every name made, lengths, headroom, silent edges and seamless loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/audio/clip_bank.h"
#include "platform/audio/clip_names.h"

using namespace platform;

namespace {

struct ClipCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
  bool loops;
};

const ClipCase kClips[] = {
    {clips::kButton, 0.03, 0.15, false},   {clips::kEngineHum, 1.0, 4.0, true},
    {clips::kLevelMusic, 8.0, 40.0, true}, {clips::kMenuMusic, 8.0, 40.0, true},
    {clips::kWinJingle, 1.0, 4.0, false},  {clips::kFailJingle, 1.0, 4.0, false},
    {clips::kStar, 0.2, 1.5, false},       {clips::kDoor, 0.5, 2.5, false},
    {clips::kDocking, 0.5, 2.5, false},    {clips::kCrash, 0.5, 2.5, false},
    {clips::kSwipe, 0.1, 0.6, false},
};

std::map<std::string, synth::NamedClip> bankAt(int rate) {
  std::map<std::string, synth::NamedClip> bank;
  for (synth::NamedClip& clip : synth::synthesiseClips(rate))
    bank.emplace(clip.name, std::move(clip));
  return bank;
}

float step(const std::vector<float>& s, std::size_t i) {
  return std::abs(s[i] - s[i - 1]);
}

}  // namespace

TEST(ClipSynthesis, EveryClipIsMadeAtTheDeviceRateWithItsLengthAndHeadroom) {
  for (int rate : {22050, 44100, 48000}) {
    const auto bank = bankAt(rate);
    EXPECT_EQ(bank.size(), std::size(kClips)) << rate;
    for (const ClipCase& c : kClips) {
      auto it = bank.find(c.name);
      ASSERT_NE(it, bank.end()) << c.name;
      const synth::Pcm& pcm = it->second.pcm;
      EXPECT_EQ(pcm.sampleRate, rate);
      EXPECT_EQ(it->second.loops, c.loops) << c.name;
      EXPECT_GE(pcm.seconds(), c.minSeconds) << c.name << " at " << rate;
      EXPECT_LE(pcm.seconds(), c.maxSeconds) << c.name << " at " << rate;
      float peak = 0.0f;
      for (float s : pcm.samples) {
        ASSERT_TRUE(std::isfinite(s)) << c.name;
        peak = std::max(peak, std::abs(s));
      }
      EXPECT_GT(peak, 0.3f) << c.name << " is nearly silent";
      EXPECT_LE(peak, 0.81f) << c.name << " leaves no headroom for the mix";
      const auto pcm16 = synth::toInt16(pcm, 2);
      ASSERT_EQ(pcm16.size(), pcm.samples.size() * 2);
      const auto [lo, hi] = std::minmax_element(pcm16.begin(), pcm16.end());
      EXPECT_GT(*lo, -32767) << c.name << " clips";
      EXPECT_LT(*hi, 32767) << c.name << " clips";
    }
  }
}

TEST(ClipSynthesis, LoopsJoinWithoutASeamAndOneShotsStartAndEndInSilence) {
  const auto bank = bankAt(44100);
  for (const auto& [name, clip] : bank) {
    const std::vector<float>& s = clip.pcm.samples;
    ASSERT_GT(s.size(), 1000u) << name;
    if (clip.loops) {
      // The jump from the last sample back to the first is no bigger than the signal's own
      // steps around it, as if the loop went on.
      float around = 0.0f;
      for (std::size_t i = 1; i < 200; ++i)
        around = std::max({around, step(s, i), step(s, s.size() - i)});
      EXPECT_LE(std::abs(s.front() - s.back()), 1.5f * around) << name;
    } else {
      EXPECT_LT(std::abs(s.front()), 1e-3f) << name;
      EXPECT_LT(std::abs(s.back()), 1e-3f) << name;
    }
  }
}
