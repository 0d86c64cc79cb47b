// The interstitial frequency cap: none before the first win, then one per stretch of play.
#include <gtest/gtest.h>

#include <optional>

#include "ad_world.h"
#include "ads/AdsIAPBridge.h"
#include "ads/MaxSdk.h"
#include "ads/interstitial_cap.h"
#include "platform/engine/time.h"
#include "platform/settings/player_prefs.h"

namespace {

using ads_test::AdWorld;

TEST(InterstitialCap, HoldsBackAdsBeforeTheFirstWinAndWithinThreeMinutesOfPlay) {
  struct Case {
    const char* what;
    bool afterFirstWin;
    bool won;
    std::optional<float> playSinceShown;  // none: no interstitial yet in this run
    bool allowed;
  };
  const Case cases[] = {
      {"before the first win", true, false, std::nullopt, false},
      {"before the first win, long after the last", true, false, 1000.0f, false},
      {"the first after a win", true, true, std::nullopt, true},
      {"within three minutes", true, true, 179.0f, false},
      {"three minutes on", true, true, 180.0f, true},
      {"no first-win rule", false, false, std::nullopt, true},
  };
  for (const Case& c : cases) {
    ads::InterstitialCap cap(c.afterFirstWin, 180.0f);
    if (c.playSinceShown) {
      cap.shown();
      cap.play(*c.playSinceShown);
    }
    EXPECT_EQ(cap.allows(c.won), c.allowed) << c.what;
  }
}

TEST(InterstitialCap, TheShippedDefaultsHoldBackRequestsAndPausedTimeIsNoPlay) {
  ads::AdSettings settings = ads_test::quickSettings();
  settings.interstitialAfterFirstWin = true;
  settings.interstitialMinPlaySeconds = 180.0f;
  AdWorld ads(settings);
  ads.run(0.5f);
  const auto request = [&ads] {
    ads::AdsIAPBridge::ShowInterestitial();
    ads.frame();
    const bool shown = ads::MaxSdk::IsShowingFullScreenAd();
    ads.run(3.5f);  // nobody watches: it closes once it may
    return shown;
  };
  EXPECT_FALSE(request()) << "before the first win";
  platform::PlayerPrefs::SetInt("a", 2);
  EXPECT_TRUE(request()) << "the first after a win";
  ads.run(100.0f);
  EXPECT_FALSE(request()) << "within three minutes";
  platform::Time::setTimeScale(0.0f);
  ads.run(100.0f);
  platform::Time::setTimeScale(1.0f);
  EXPECT_FALSE(request()) << "paused for a while";
  ads.run(80.0f);
  EXPECT_TRUE(request()) << "three minutes of play on";
}

}  // namespace
