// The continue offer after a level lost by ramming: a finished video, a closed one, no network.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../level/test_level.h"
#include "ad_world.h"
#include "ads/MaxSdk.h"
#include "ads/continue_offer.h"
#include "ads/watchvideo.h"
#include "app/autopilot/autopilot.h"
#include "app/script_player.h"
#include "level/GameManager.h"
#include "level/ShipController.h"
#include "level/TimeManager.h"
#include "platform/engine/time.h"
#include "scenes/all_levels/level_ui.h"
#include "state/StaticVariables.h"

namespace {

using ads_test::AdWorld;

constexpr int kLevel = 2;

bool shown(const platform::Ref<platform::GameObject>& page) {
  return page.get() && page->activeInHierarchy();
}

// Drives the level into an AI ship until the continue offer opens.
void failByRamming(AdWorld& ads) {
  app::Autopilot driver(app::AutopilotGoal::Ram, kLevel);
  double simSeconds = 0.0;
  while (simSeconds < 180.0) {
    driver.beforeFrame(simSeconds);
    ads.frame();
    simSeconds += AdWorld::kFrame;
    level::GameManager* level = testLevel().gameManager.get();
    if (level && shown(level->WatchVideoPage)) return;
  }
  FAIL() << "the rammed level never offered a continue";
}

void play(app::ScriptPlayer& script, AdWorld& ads, float seconds) {
  const int frames = static_cast<int>(seconds / AdWorld::kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) {
    script.beforeFrame(0.0);
    ads.frame();
  }
}

struct ContinueCase {
  const char* name;
  bool reachable;
  const char* script;  // what the player does on the offer
  bool continues;
};

TEST(ContinueOffer, AnsweredByAFinishedVideoAClosedOneOrNoNetwork) {
  const ContinueCase cases[] = {
      {"video finish", true, "video finish", true},
      {"video close", true, "video close", false},
      {"no network", false, "", false},
  };
  for (const auto& c : cases) {
    ads::AdSettings settings = ads_test::quickSettings();
    settings.networkReachable = c.reachable;
    AdWorld ads(settings);
    // Opened before the SDK is ready: no interstitial holds the level's start.
    ads.openLevel(kLevel);
    failByRamming(ads);
    if (::testing::Test::HasFatalFailure()) return;
    level::GameManager& level = *testLevel().gameManager.get();
    ASSERT_NE(sceneComponent<ads::watchvideo>(), nullptr);
    EXPECT_TRUE(sceneComponent<ads::watchvideo>()->ispopupOpen) << c.name;
    const platform::Vector3 checkpoint = testLevel().ShipPosi;

    std::vector<app::script::Step> steps;
    if (*c.script)
      steps.push_back({0.0, 1, app::script::Video{std::string(c.script) == "video finish"}});
    steps.push_back({0.0, 2, app::script::Press{ads::kWatchVideoButton}});
    app::ScriptPlayer script(std::move(steps));
    play(script, ads, 2 * AdWorld::kFrame);

    if (c.continues) {
      EXPECT_FALSE(shown(level.WatchVideoPage)) << c.name;
      EXPECT_FALSE(state::StaticVariables::sv_levelFailed) << c.name;
      EXPECT_TRUE(shown(level.Controls_UI)) << c.name;
      EXPECT_FALSE(testLevel().shallowWater) << c.name;
      EXPECT_NEAR(testLevel().guiTime, static_cast<float>(level::TimeManager::LevelClock(kLevel)),
                  0.1f)
          << c.name;
      EXPECT_LT(glm::distance(level.my_playerShip->transform().position(), checkpoint), 0.5f)
          << c.name;
      EXPECT_EQ(platform::Time::timeScale(), 1.0f) << c.name;
      continue;
    }
    // The ring stops, the offer stays open, nothing is paid, and the fail page does not come.
    EXPECT_FALSE(sceneComponent<ads::watchvideo>()->ispopupOpen) << c.name;
    play(script, ads, 5.0f);
    EXPECT_TRUE(shown(level.WatchVideoPage)) << c.name;
    EXPECT_FALSE(shown(level.LevelFail_UI)) << c.name;
    EXPECT_FALSE(shown(level.Controls_UI)) << c.name;
    EXPECT_TRUE(state::StaticVariables::sv_levelFailed) << c.name;
    EXPECT_FALSE(ads::MaxSdk::IsShowingFullScreenAd()) << c.name;
    EXPECT_EQ(platform::Time::timeScale(), 1.0f) << c.name;
  }
}

TEST(ContinueOffer, TheRingRunsOutAfter200FramesAndShowsTheFailPage) {
  AdWorld ads(ads_test::quickSettings());
  ads.openLevel(kLevel);
  ads.frame();
  level::GameManager& level = *testLevel().gameManager.get();
  level.LevelFail();
  for (int frame = 1; frame < 200; ++frame) ads.frame();
  EXPECT_TRUE(shown(level.WatchVideoPage));
  EXPECT_NEAR(sceneComponent<ads::watchvideo>()->fillamount, 0.005f, 1e-4f);
  ads.frame();
  EXPECT_FALSE(shown(level.WatchVideoPage));
  EXPECT_TRUE(shown(level.LevelFail_UI));
}

}  // namespace
