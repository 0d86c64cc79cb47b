// The mixer output on SDL's dummy audio driver: sources and one-shots reach mixer channels.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/audio/clip_names.h"
#include "platform/audio/mixer_output.h"
#include "platform/engine/world.h"

using namespace platform;

namespace {

// Counts the warnings logged while it lives.
class WarningLog {
 public:
  WarningLog() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~WarningLog() { std::erase(spdlog::default_logger()->sinks(), sink_); }
  long count() const {
    const auto lines = sink_->last_raw();
    return std::count_if(lines.begin(), lines.end(),
                         [](const auto& m) { return m.level == spdlog::level::warn; });
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

struct MixerFixture : ::testing::Test {
  World world;

  MixerFixture() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::setMasterVolume(1.0f);
  }

  AudioSource& source(const char* object, const char* clip, bool loop) {
    auto& s = world.createObject(object).addComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
};

}  // namespace

TEST_F(MixerFixture, SourcesPlayStopAndSetTheVolumeOfTheirOwnChannels) {
  AudioSource& music = source("Play_BGS", clips::kLevelMusic, true);
  music.play();  // before the device opens: heard once it does
  auto output = MixerOutput::open();
  ASSERT_TRUE(output);
  EXPECT_EQ(Audio::output(), output.get());
  const int musicChannel = output->channelOf(music);
  ASSERT_GE(musicChannel, 0);
  EXPECT_EQ(Mix_Playing(musicChannel), 1);

  AudioSource& engine = source("Accel_BGS", clips::kEngineHum, true);
  engine.setVolume(0.4f);
  engine.play();
  const int engineChannel = output->channelOf(engine);
  ASSERT_GE(engineChannel, 0);
  EXPECT_NE(engineChannel, musicChannel);
  EXPECT_EQ(Mix_Volume(engineChannel, -1), 51);  // 0.4 of 128
  engine.setVolume(0.9f);
  EXPECT_EQ(Mix_Volume(engineChannel, -1), 115);
  EXPECT_EQ(Mix_Volume(musicChannel, -1), MIX_MAX_VOLUME);

  // Playing again restarts on one channel, never two.
  engine.play();
  EXPECT_EQ(Mix_Playing(-1), 2);

  engine.stop();
  EXPECT_EQ(Mix_Playing(engineChannel), 0);
  EXPECT_EQ(output->channelOf(engine), -1);
  EXPECT_EQ(Mix_Playing(musicChannel), 1);

  Audio::setMasterVolume(0.5f);
  EXPECT_EQ(Mix_MasterVolume(-1), 64);

  output.reset();
  EXPECT_EQ(Audio::output(), nullptr);
  engine.play();  // silent, and nothing points at the closed mixer
  EXPECT_TRUE(engine.isPlaying());
}

TEST_F(MixerFixture, OneShotsTakeFreeChannelsAndAnUnknownClipIsSkippedWithOneWarning) {
  auto output = MixerOutput::open();
  ASSERT_TRUE(output);
  AudioSource& engine = source("Accel_BGS", clips::kEngineHum, true);
  engine.play();
  const int engineChannel = output->channelOf(engine);
  for (int i = 0; i < 3; ++i) Audio::playClipAtPoint(clips::kWinJingle, {0, 0, 0}, 0.5f);
  EXPECT_EQ(Mix_Playing(-1), 4);
  EXPECT_EQ(output->channelOf(engine), engineChannel);
  engine.stop();
  EXPECT_EQ(Mix_Playing(-1), 3);

  WarningLog log;
  Audio::playClipAtPoint("NoSuchClip", {0, 0, 0});
  Audio::playClipAtPoint("NoSuchClip", {0, 0, 0});
  EXPECT_EQ(Mix_Playing(-1), 3);
  EXPECT_EQ(log.count(), 1);
}

TEST_F(MixerFixture, WithoutAnAudioDeviceTheGameGoesOnSilentWithOneWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  WarningLog log;
  EXPECT_EQ(MixerOutput::open(), nullptr);
  EXPECT_EQ(log.count(), 1);
  EXPECT_EQ(Audio::output(), nullptr);
  AudioSource& engine = source("Accel_BGS", clips::kEngineHum, true);
  engine.play();
  Audio::playClipAtPoint(clips::kButton, {0, 0, 0});
  EXPECT_TRUE(engine.isPlaying());
  EXPECT_EQ(Audio::lastOneShot(), clips::kButton);
}
