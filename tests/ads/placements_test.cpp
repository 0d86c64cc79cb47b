// Interstitials at the level's start and on both result pages, the pause under them, load retries.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../level/test_level.h"
#include "ad_world.h"
#include "ads/AdsIAPBridge.h"
#include "ads/HomeScreen.h"
#include "ads/MaxSdk.h"
#include "level/GameManager.h"
#include "platform/engine/time.h"
#include "state/StaticVariables.h"

namespace {

using ads_test::AdWorld;
using platform::Time;

struct PlacementCase {
  const char* name;
  std::function<void(level::GameManager&)> reach;  // brings up the placement in a running level
};

TEST(AdPlacements, LevelStartAndBothResultPagesShowALoadedInterstitialAndPauseUnderIt) {
  const PlacementCase cases[] = {
      {"level start", [](level::GameManager&) {}},
      {"complete page", [](level::GameManager& level) { level.LevelWin(); }},
      {"fail page",
       [](level::GameManager& level) {
         level.LevelFail();
         level.ShowLevelFailPage();
       }},
  };
  for (const auto& c : cases) {
    AdWorld ads(ads_test::quickSettings());
    ads.run(0.5f);  // the SDK starts and the first interstitial loads
    ASSERT_TRUE(ads::MaxSdk::IsInterstitialReady(ads_test::quickSettings().interstitialUnitId));
    ads.openLevel(1);
    ads.frame();
    ASSERT_NE(testLevel().gameManager.get(), nullptr);
    if (std::string(c.name) != "level start") {
      // The level's own interstitial closes and the next one loads.
      ads.run(4.0f);
      ASSERT_FALSE(ads::MaxSdk::IsShowingFullScreenAd()) << c.name;
      ASSERT_TRUE(ads::MaxSdk::IsInterstitialReady(ads_test::quickSettings().interstitialUnitId));
      c.reach(*testLevel().gameManager.get());
      ads.frame();
    }
    EXPECT_TRUE(ads::MaxSdk::IsShowingFullScreenAd()) << c.name;
    EXPECT_EQ(Time::timeScale(), 0.0f) << c.name;
    // Nobody watches: it closes once its close button works, 3 s later.
    ads.run(3.5f);
    EXPECT_FALSE(ads::MaxSdk::IsShowingFullScreenAd()) << c.name;
    EXPECT_EQ(Time::timeScale(), 1.0f) << c.name;
  }
}

TEST(AdPlacements, ARequestWithNoAdLoadedShowsNothing) {
  ads::AdSettings settings = ads_test::quickSettings();
  settings.loadSeconds = 30.0f;
  AdWorld ads(settings);
  ads.run(0.5f);
  ads::AdsIAPBridge::ShowInterestitial();
  ads.frame();
  EXPECT_FALSE(ads::MaxSdk::IsShowingFullScreenAd());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(AdRetries, FailedLoadsRetryAfterDoublingDelaysUpTo64Seconds) {
  for (const ads::LoadAnswer answer : {ads::LoadAnswer::Fail, ads::LoadAnswer::NoFill}) {
    ads::AdSettings settings = ads_test::quickSettings();
    settings.loads = answer;
    AdWorld ads(settings);
    std::vector<double> failedAt;
    ads::MaxSdkCallbacks::Interstitial.OnAdLoadFailedEvent.addListener(
        [&failedAt](const std::string&, const ads::MaxErrorInfo&) {
          failedAt.push_back(Time::time());
        });
    ads.run(260.0f);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_GE(failedAt.size(), std::size(expected) + 1);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
      // A load is answered one frame after its request; float frame times add a frame more.
      EXPECT_NEAR(failedAt[i + 1] - failedAt[i], expected[i], 3 * AdWorld::kFrame) << i;
    }
    ASSERT_NE(ads::HomeScreen::instance, nullptr);
    EXPECT_GE(ads::HomeScreen::instance->interstitialRetryAttempt, 7);
    EXPECT_GE(ads::HomeScreen::instance->rewardedRetryAttempt, 7);
  }
}

TEST(AdRetries, ASuccessfulLoadResetsTheFailureCount) {
  AdWorld ads(ads_test::quickSettings());
  ads.run(0.5f);
  ASSERT_NE(ads::HomeScreen::instance, nullptr);
  ads::HomeScreen::instance->interstitialRetryAttempt = 5;
  ads::AdsIAPBridge::ShowInterestitial();
  ads.run(3.5f);  // shown, closed, and the next one loaded
  EXPECT_EQ(ads::HomeScreen::instance->interstitialRetryAttempt, 0);
}

TEST(AdWrapper, ASecondWrapperRemovesItselfAndTheFirstSurvivesSceneChanges) {
  AdWorld ads(ads_test::quickSettings());
  ads::HomeScreen* first = ads::HomeScreen::instance;
  ASSERT_NE(first, nullptr);
  platform::GameObject::create("Copy").addComponent<ads::HomeScreen>();
  ads.frame();
  ads.openLevel(2);
  ads.run(0.1f);
  EXPECT_EQ(ads::HomeScreen::instance, first);
  int wrappers = 0;
  for (const auto& object : ads.world().objects()) {
    if (!object->isDestroyed() && object->getComponent<ads::HomeScreen>()) ++wrappers;
  }
  EXPECT_EQ(wrappers, 1);
}

}  // namespace
