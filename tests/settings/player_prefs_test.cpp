// The PlayerPrefs facade, with and without an installed store, and its integer arrays.
#include "platform/settings/player_prefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "log_capture.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs_x.h"

using platform::PlayerPrefs;
using platform::PlayerPrefsX;
using testing_support::LogCapture;

namespace {

class InstalledPrefs : public testing::Test {
 protected:
  InstalledPrefs() { PlayerPrefs::install(store); }
  ~InstalledPrefs() override { PlayerPrefs::uninstall(); }
  platform::MemorySettingsStore store;
};

TEST(PlayerPrefsWithoutStore, ReadsGiveDefaultsAndWritesWarnOnce) {
  PlayerPrefs::uninstall();
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("IngameCash", 100), 100);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("Sound", "Off"), "Off");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::SetString("Sound", "On");
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 0);
  EXPECT_EQ(log.count("warning"), 1) << log.text();
}

TEST_F(InstalledPrefs, ReadsFallBackToTheDefaultWhenAbsentOrOfTheOtherType) {
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("IngameCash", 100), 100);
  EXPECT_EQ(PlayerPrefs::GetString("DriverName"), "");
  EXPECT_EQ(PlayerPrefs::GetString("UnlockedTrainString", "1000000000"), "1000000000");

  PlayerPrefs::SetString("a", "3");
  PlayerPrefs::SetInt("Sound", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("Sound", "none"), "none");
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));

  PlayerPrefs::SetInt("a", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("a", -1), 4);
  EXPECT_EQ(store.getInt("a"), 4);
}

TEST_F(InstalledPrefs, DailyBonusArrayIsStoredInTheTaggedLittleEndianForm) {
  const std::vector<std::int32_t> seed = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  PlayerPrefsX::SetIntArray("ShipDailyBonus", seed);
  EXPECT_EQ(
      PlayerPrefs::GetString("ShipDailyBonus"),
      "AQAAAAABAAAAAQAAAAEAAAABAAAAAQAAAAEAAAABAAAAAQAAAAEAAAABAAAAAQAAAAEAAAABAAAAAQAAAAEAAAA"
      "=");
  EXPECT_EQ(PlayerPrefsX::GetIntArray("ShipDailyBonus"), seed);

  const std::vector<std::int32_t> extremes = {-1, std::numeric_limits<std::int32_t>::max(),
                                              std::numeric_limits<std::int32_t>::min(), 258};
  PlayerPrefsX::SetIntArray("ShipDailyBonus", extremes);
  EXPECT_EQ(PlayerPrefs::GetString("ShipDailyBonus"), "Af////////9/AAAAgAIBAAA=");
  EXPECT_EQ(PlayerPrefsX::GetIntArray("ShipDailyBonus"), extremes);

  PlayerPrefsX::SetIntArray("empty", {});
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_TRUE(PlayerPrefsX::GetIntArray("empty").empty());
}

TEST_F(InstalledPrefs, AbsentOrMalformedArrayReadsAsEmpty) {
  EXPECT_TRUE(PlayerPrefsX::GetIntArray("ShipDailyBonus").empty());

  const char* malformed[] = {"", "not base64!", "AgAAAAA=" /* other tag */,
                             "AQAAAA==" /* half an element */};
  for (const char* text : malformed) {
    LogCapture log;
    PlayerPrefs::SetString("ShipDailyBonus", text);
    EXPECT_TRUE(PlayerPrefsX::GetIntArray("ShipDailyBonus").empty()) << text;
    EXPECT_EQ(log.count("warning"), 1) << text;
  }
  PlayerPrefs::SetInt("ShipDailyBonus", 5);
  EXPECT_TRUE(PlayerPrefsX::GetIntArray("ShipDailyBonus").empty());
}

}  // namespace
