// The loading screen: bar and label figures, the background load, the switch and bad targets.
#include <gtest/gtest.h>

#include <string>

#include "platform/settings/player_prefs.h"
#include "platform/ui/graphic.h"
#include "running_game.h"
#include "scenes/loading/LoadGameScript.h"
#include "scenes/loading/loading_scene.h"
#include "settings/log_capture.h"
#include "state/StaticVariables.h"

namespace {

using menus_test::RunningGame;

TEST(LoadingScreen, FillsFourPercentEachTenthOfASecondAndSwitchesOnTheTwentyFifthFrame) {
  RunningGame game;
  state::StaticVariables::sv_LoadScene = "Start";
  game.open(scenes::kLoadingScene);
  auto& label = *game.object(scenes::kLoadingLabel).getComponent<platform::Text>();
  auto& bar = *game.object(scenes::kLoadingBarFill).getComponent<platform::Image>();
  EXPECT_EQ(label.text, "Loading 0 %");
  EXPECT_EQ(bar.fillAmount, 0.0f);
  for (int frame = 1; frame <= 24; ++frame) {
    game.frame(0.1f);
    ASSERT_EQ(game.scene(), scenes::kLoadingScene) << frame;
    EXPECT_EQ(label.text, "Loading " + std::to_string(4 * frame) + " %") << frame;
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.04f * static_cast<float>(frame)) << frame;
  }
  EXPECT_EQ(platform::PlayerPrefs::GetInt("ISFromLoadingPage", -1), 0);
  game.frame(0.1f);
  EXPECT_EQ(game.scene(), "Start");
}

TEST(LoadingScreen, StartsTheBackgroundLoadAfterTwoSecondsBeforeTheBarIsFull) {
  RunningGame game;
  state::StaticVariables::sv_LoadScene = "Start";
  game.open(scenes::kLoadingScene);
  auto& script = *game.object("LoadGameScript").getComponent<LoadGameScript>();
  game.run(1.9f, 0.1f);
  EXPECT_EQ(script.async, nullptr);
  game.run(0.2f, 0.1f);
  ASSERT_NE(script.async, nullptr);
  EXPECT_EQ(script.async->sceneName(), "Start");
  EXPECT_FALSE(script.async->allowSceneActivation);
  EXPECT_LT(script.loadingPer, 100.0f);
  EXPECT_EQ(game.scene(), scenes::kLoadingScene);
}

TEST(LoadingScreen, TargetThatIsEmptyOrUnknownOpensTheMenuWithAWarning) {
  for (const char* target : {"", "Nowhere"}) {
    testing_support::LogCapture log;
    RunningGame game;
    state::StaticVariables::sv_LoadScene = target;
    game.open(scenes::kLoadingScene);
    game.run(2.5f, 0.1f);
    EXPECT_EQ(game.scene(), "MenuScene") << target;
    EXPECT_EQ(log.count("warning loading screen: no scene named"), 1) << target;
  }
}

}  // namespace
