// The ads on screen: the close button's delay, early closes pay nothing, the offscreen pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../level/test_level.h"
#include "ad_world.h"
#include "ads/HomeScreen.h"
#include "ads/MaxSdk.h"
#include "ads/ad_screens.h"
#include "level/GameManager.h"
#include "platform/audio/audio.h"
#include "platform/engine/time.h"
#include "platform/render/renderer.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/video/game_window.h"

namespace {

using ads_test::AdWorld;

int rewards = 0;

void countRewards() {
  rewards = 0;
  ads::MaxSdkCallbacks::Rewarded.OnAdReceivedRewardEvent.addListener(
      [](const std::string&, const ads::MaxReward&, const ads::MaxAdInfo&) { ++rewards; });
}

TEST(AdScreens, AnInterstitialClosesOnlyOnceItsCloseButtonWorks) {
  AdWorld ads(ads_test::quickSettings(), false);
  ads.run(0.5f);
  ads::HomeScreen::instance->ShowInterstitial();
  ads.run(1.0f);
  platform::EventSystem::pressByName(ads::kAdCloseButton);
  ads.frame();
  EXPECT_TRUE(ads::MaxSdk::IsShowingFullScreenAd());
  ads.run(2.5f);  // game time stands still, the ad counts real time
  platform::EventSystem::pressByName(ads::kAdCloseButton);
  ads.frame();
  EXPECT_FALSE(ads::MaxSdk::IsShowingFullScreenAd());
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST(AdScreens, ARewardedVideoPaysAtItsEndAndNotWhenClosedEarly) {
  AdWorld ads(ads_test::quickSettings(), false);
  countRewards();
  ads.run(0.5f);
  ads::HomeScreen::instance->ShowRewardedAd();
  ads.frame();
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  EXPECT_EQ(platform::Audio::masterVolume(), 0.0f);
  ads.run(14.0f);
  platform::EventSystem::pressByName(ads::kAdCloseButton);
  ads.frame();
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(ads::MaxSdk::IsShowingFullScreenAd());
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(platform::Audio::masterVolume(), 1.0f);

  ads.frame();  // the next video loads
  ads::HomeScreen::instance->ShowRewardedAd();
  ads.run(15.1f);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(ads::MaxSdk::IsShowingFullScreenAd());
}

TEST(AdScreens, BannerAndMediumRectangleFollowTheirToggles) {
  AdWorld ads(ads_test::quickSettings());
  ads.run(0.5f);
  ads::HomeScreen& wrapper = *ads::HomeScreen::instance;
  wrapper.ShowBanner();
  ads.frame();
  EXPECT_TRUE(ads::MaxSdk::IsBannerShowing());
  wrapper.ToggleBannerVisibility();
  ads.frame();
  EXPECT_FALSE(ads::MaxSdk::IsBannerShowing());
  wrapper.ToggleMRecVisibility();
  ads.frame();
  EXPECT_TRUE(wrapper.isMRecShowing);
  EXPECT_FALSE(ads::MaxSdk::IsMRecShowing());  // its unit is a placeholder, so nothing loads
}

// Draws each full-screen ad and the continue offer offscreen at 1280x720 into
// $SATSFERRY_AD_SHOTS (or a temp folder).
TEST(AdScreens, OffscreenPicturesOfTheInterstitialAndTheRewardedVideo) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const char* shots = std::getenv("SATSFERRY_AD_SHOTS");
  const std::filesystem::path folder = shots ? std::filesystem::path(shots)
                                             : std::filesystem::path(::testing::TempDir()) /
                                                   ("ad_shots_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  AdWorld ads(ads_test::quickSettings(), false);
  auto window = platform::GameWindow::open("ads", 1280, 720);
  if (!window) GTEST_SKIP() << "no offscreen GLES 3 context";
  auto renderer = platform::Renderer::create(*window);
  ASSERT_TRUE(renderer);
  ads.world().addSystem(*renderer);
  ads.run(0.5f);
  ads::HomeScreen::instance->ShowInterstitial();
  ads.run(1.0f);
  EXPECT_TRUE(renderer->captureScreenshot(folder / "interstitial.png"));
  ads.run(2.5f);
  platform::EventSystem::pressByName(ads::kAdCloseButton);
  ads.run(0.1f);
  ads::HomeScreen::instance->ShowRewardedAd();
  ads.run(6.0f);
  EXPECT_TRUE(renderer->captureScreenshot(folder / "rewarded_video.png"));
  ads.run(15.0f);
  // The continue offer of a lost level, under no ad.
  ads.openLevel(2);
  ads.run(3.5f);
  platform::EventSystem::pressByName(ads::kAdCloseButton);  // the level's own interstitial
  ads.run(0.1f);
  ASSERT_NE(testLevel().gameManager.get(), nullptr);
  testLevel().gameManager.get()->LevelFail();
  ads.run(1.0f);
  EXPECT_TRUE(renderer->captureScreenshot(folder / "continue_offer.png"));
  ads.world().removeSystem(*renderer);
  for (const char* picture : {"interstitial.png", "rewarded_video.png", "continue_offer.png"}) {
    EXPECT_GT(std::filesystem::file_size(folder / picture), 1000u) << picture;
  }
  if (!shots) std::filesystem::remove_all(folder);
}

}  // namespace
