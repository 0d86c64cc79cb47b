// The play loop through the menus, pressing controls by name as a headless script does: start
// scene, main menu, ship selection, the mode panel and level selection, level 1 won by the
// autopilot, the fact page and ship selection again; and the way to level 20 once it is open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../level/test_level.h"
#include "app/autopilot/autopilot.h"
#include "level/GameManager.h"
#include "menus/ButtonsHandler.h"
#include "platform/engine/scene_manager.h"
#include "platform/settings/player_prefs.h"
#include "running_game.h"
#include "scenes/menu/menu_names.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"

namespace {

using menus_test::RunningGame;
namespace names = scenes::menu_names;

constexpr float kDt = RunningGame::kFrame;

class PlayLoop : public testing::Test {
 protected:
  // Steps frames until `done` holds, at most `seconds`; false when it never did.
  bool runUntil(const std::function<bool()>& done, float seconds,
                const std::function<void(double)>& beforeFrame = {}) {
    for (float spent = 0.0f; spent < seconds; spent += kDt) {
      if (done()) return true;
      if (beforeFrame) beforeFrame(clock_);
      game_.frame(kDt);
      clock_ += kDt;
    }
    return done();
  }
  bool reach(const char* scene, float seconds) {
    return runUntil([&] { return game_.scene() == scene; }, seconds);
  }
  void wait(float seconds) {
    runUntil([] { return false; }, seconds);
  }
  // From the mode panel the menu opens on after ship selection: career, the harbour, then the
  // level selection's `level` and play.
  void playFromTheModePanel(int level) {
    wait(0.5f);
    ASSERT_TRUE(game_.shown("ModePanel"));
    game_.press(names::kModeCareer);
    wait(0.3f);
    game_.press(names::kHarbour);
    wait(2.0f);
    game_.press(names::kLevelPrefix + std::to_string(level));
    game_.press(names::kPlayLevel);
  }

  RunningGame game_;
  double clock_ = 0.0;
};

TEST_F(PlayLoop, FromTheStartSceneThroughAWonLevelBackToShipSelection) {
  game_.open("Start");
  ASSERT_TRUE(reach("MenuScene", 5.1f));
  EXPECT_NEAR(clock_, 5.0, 0.05);

  wait(1.5f);
  game_.press(names::kPlay);
  ASSERT_TRUE(reach("Loading", 0.1f));
  ASSERT_TRUE(reach("ShipSelect", 2.6f));
  wait(1.0f);
  game_.press("ShipSelectButton");
  ASSERT_TRUE(reach("MenuScene", 2.7f));
  EXPECT_EQ(state::StaticVariables::my_shipSelected, 1);

  playFromTheModePanel(1);
  ASSERT_TRUE(reach("AllLevels", 2.7f));

  app::Autopilot autopilot(app::AutopilotGoal::Win, 1);
  const auto completePage = [] {
    const level::GameManager* level = testLevel().gameManager.get();
    const platform::GameObject* page = level ? level->LevelComplete_UI.get() : nullptr;
    return page && page->activeInHierarchy();
  };
  ASSERT_TRUE(
      runUntil(completePage, 400.0f, [&autopilot](double at) { autopilot.beforeFrame(at); }));
  EXPECT_EQ(state::StoreManager::GetCash(), 1100);
  EXPECT_EQ(platform::PlayerPrefs::GetInt(state::StaticVariables::prefs_Lvls), 2);

  // The complete page has no next button of its own yet, so its operation is called.
  wait(1.0f);
  game_.object("ButtonsEventHandler").getComponent<menus::ButtonsHandler>()->Next_Pressed();
  EXPECT_TRUE(state::StaticVariables::sv_goToLvl);
  game_.frame();
  EXPECT_TRUE(game_.shown("FactPage"));
  EXPECT_FALSE(game_.shown("LevelComplete_UI"));
  wait(1.0f);
  game_.press("FactContinueButton");
  ASSERT_TRUE(reach("Loading", 0.1f));
  ASSERT_TRUE(reach("ShipSelect", 2.6f));

  const std::vector<std::string> expected{"Start",   "MenuScene", "Loading", "ShipSelect",
                                          "Loading", "MenuScene", "Loading", "AllLevels",
                                          "Loading", "ShipSelect"};
  EXPECT_EQ(platform::SceneManager::history(), expected);
}

TEST_F(PlayLoop, WithEveryLevelOpenThePlayPathStillLeadsToLevelTwenty) {
  platform::PlayerPrefs::SetInt(state::StaticVariables::prefs_Lvls, 20);
  game_.open("MenuScene");
  wait(1.5f);
  game_.press(names::kPlay);
  ASSERT_TRUE(reach("ShipSelect", 2.7f));
  wait(1.0f);
  game_.press("ShipSelectButton");
  ASSERT_TRUE(reach("MenuScene", 2.7f));

  playFromTheModePanel(20);
  ASSERT_TRUE(reach("AllLevels", 2.7f));
  EXPECT_EQ(state::StaticVariables::my_levelSelected, 20);
}

}  // namespace
