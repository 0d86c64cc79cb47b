// Reading the ad settings: defaults, the shipped file, refusals that name the value, the secret
// key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "ads/ad_settings.h"

namespace {

struct SettingsFile : ::testing::Test {
  std::filesystem::path folder;
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(::testing::TempDir()) /
             ("ads_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    unsetenv(ads::kSdkKeyVariable);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    unsetenv(ads::kSdkKeyVariable);
  }
  std::filesystem::path write(const std::string& text) {
    const auto path = folder / "ads.toml";
    std::ofstream(path) << text;
    return path;
  }
};

const std::string kKey(86, 'k');

TEST_F(SettingsFile, TheShippedFileReadsAndAMissingOneGivesTheDefaults) {
  auto shipped = ads::loadAdSettings(SATSFERRY_ADS_CONFIG);
  ASSERT_TRUE(std::holds_alternative<ads::AdSettings>(shipped)) << std::get<std::string>(shipped);
  const auto& s = std::get<ads::AdSettings>(shipped);
  EXPECT_TRUE(ads::isUnitIdShaped(s.interstitialUnitId));
  EXPECT_TRUE(ads::isUnitIdShaped(s.rewardedUnitId));
  EXPECT_EQ(s.loads, ads::LoadAnswer::Serve);
  EXPECT_TRUE(s.networkReachable);
  EXPECT_FLOAT_EQ(s.videoSeconds, 15.0f);
  EXPECT_TRUE(s.interstitialAfterFirstWin);
  EXPECT_FLOAT_EQ(s.interstitialMinPlaySeconds, 180.0f);
  auto missing = ads::loadAdSettings(folder / "none.toml");
  ASSERT_TRUE(std::holds_alternative<ads::AdSettings>(missing));
  EXPECT_TRUE(std::get<ads::AdSettings>(missing).interstitialAfterFirstWin);
  EXPECT_FLOAT_EQ(std::get<ads::AdSettings>(missing).interstitialMinPlaySeconds, 180.0f);
}

TEST_F(SettingsFile, TestKnobsAreRead) {
  auto read = ads::loadAdSettings(
      write("[network]\nloads = \"no_fill\"\nreachable = false\nload_seconds = 0.25\n"
            "[interstitial]\nafter_first_win = false\nmin_play_seconds = 600\n"));
  ASSERT_TRUE(std::holds_alternative<ads::AdSettings>(read));
  const auto& s = std::get<ads::AdSettings>(read);
  EXPECT_FALSE(s.interstitialAfterFirstWin);
  EXPECT_FLOAT_EQ(s.interstitialMinPlaySeconds, 600.0f);
  EXPECT_EQ(s.loads, ads::LoadAnswer::NoFill);
  EXPECT_FALSE(s.networkReachable);
  EXPECT_FLOAT_EQ(s.loadSeconds, 0.25f);
}

TEST_F(SettingsFile, BadValuesAreRefusedByName) {
  const struct {
    const char* text;
    const char* named;
  } cases[] = {
      {"[units]\ninterstitial = \"12345\"\n", "units.interstitial"},
      {"[units]\nrewarded = 7\n", "units.rewarded"},
      {"[network]\nloads = \"sometimes\"\n", "network.loads"},
      {"[network]\nreachable = \"yes\"\n", "network.reachable"},
      {"[network]\nvideo_seconds = -1\n", "network.video_seconds"},
      {"[interstitial]\nafter_first_win = 1\n", "interstitial.after_first_win"},
      {"[interstitial]\nmin_play_seconds = \"3 min\"\n", "interstitial.min_play_seconds"},
      {"[network\n", "ads.toml"},
  };
  for (const auto& c : cases) {
    auto read = ads::loadAdSettings(write(c.text));
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.text;
    EXPECT_NE(std::get<std::string>(read).find(c.named), std::string::npos)
        << std::get<std::string>(read);
  }
}

TEST_F(SettingsFile, TheKeyComesFromTheEnvironmentFirstAndNeverAppearsInAnError) {
  const std::string fileKey(86, 'f');
  setenv(ads::kSdkKeyVariable, kKey.c_str(), 1);
  auto read = ads::loadAdSettings(write("[sdk]\nsdk_key = \"" + fileKey + "\"\n"));
  ASSERT_TRUE(std::holds_alternative<ads::AdSettings>(read));
  EXPECT_EQ(std::get<ads::AdSettings>(read).sdkKey, kKey);

  const std::string badKey = "short-secret-value";
  setenv(ads::kSdkKeyVariable, badKey.c_str(), 1);
  auto refused = ads::loadAdSettings(write(""));
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused).find(badKey), std::string::npos);
}

}  // namespace
