// The level pager: pages by unlocked count, locks, glow, paging bounds, play and sky themes.
#include <gtest/gtest.h>

#include <string>

#include "menus/LevelSelectionManager.h"
#include "menus/MenuManager.h"
#include "platform/settings/player_prefs.h"
#include "running_game.h"
#include "scenes/menu/menu_names.h"
#include "state/StaticVariables.h"

namespace {

using menus_test::RunningGame;
namespace names = scenes::menu_names;

// The menu scene with `unlocked` levels, opened on the level selection.
class LevelSelection : public testing::Test {
 protected:
  void open(int unlocked) {
    platform::PlayerPrefs::SetInt(state::StaticVariables::prefs_Lvls, unlocked);
    game.open("MenuScene");
    game.run(0.5f);
    game.component<menus::MenuManager>("MenuManager").ModeSelection();
    game.press(names::kModeCareer);
    game.press(names::kHarbour);
    game.run(2.5f);
  }
  menus::LevelSelectionManager& pager() {
    return game.component<menus::LevelSelectionManager>("LevelSelectionManager");
  }
  std::string level(int n) { return names::kLevelPrefix + std::to_string(n); }
  int shownPage() {
    int shown = -1;
    for (std::size_t i = 0; i < pager().Allevels.size(); ++i) {
      if (pager().Allevels[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "two pages shown";
        shown = static_cast<int>(i);
      }
    }
    return shown;
  }

  RunningGame game;
};

TEST(LevelSelectionPages, OpenOnThePageOfTheFurthestUnlockedLevelWithTheLaterLevelsLocked) {
  struct Case {
    int unlocked;
    int page;
  };
  for (const Case c : {Case{1, 0}, Case{7, 2}, Case{20, 6}}) {
    RunningGame fresh;
    platform::PlayerPrefs::SetInt(state::StaticVariables::prefs_Lvls, c.unlocked);
    fresh.open("MenuScene");
    fresh.run(0.1f);
    auto& p = fresh.component<menus::LevelSelectionManager>("LevelSelectionManager");
    p.HighLight();
    fresh.run(0.5f);
    EXPECT_EQ(p.lvlNumber, c.page) << c.unlocked;
    for (int n = 1; n <= 20; ++n) {
      EXPECT_EQ(fresh.object("Lock" + std::to_string(n)).activeSelf(), n > c.unlocked)
          << c.unlocked << " level " << n;
    }
    EXPECT_TRUE(p.Allevels[static_cast<std::size_t>(c.page)]->activeSelf()) << c.unlocked;
  }
}

TEST_F(LevelSelection, LockedLevelNeitherGlowsNorPlays) {
  open(1);
  EXPECT_EQ(shownPage(), 0);
  game.press(level(2));
  EXPECT_EQ(pager().LevelNo, 2);
  EXPECT_FALSE(game.object("Glow2").activeSelf());
  game.press(names::kPlayLevel);
  game.run(0.1f);
  EXPECT_EQ(game.scene(), "MenuScene");
  game.press(level(1));
  EXPECT_TRUE(game.object("Glow1").activeSelf());
  game.press(names::kPlayLevel);
  game.run(0.1f);
  EXPECT_EQ(game.scene(), "Loading");
  EXPECT_EQ(state::StaticVariables::my_levelSelected, 1);
  EXPECT_EQ(state::StaticVariables::sv_LoadScene, "AllLevels");
}

TEST_F(LevelSelection, PlayBeforeAnyTapDoesNothing) {
  open(5);
  game.press(names::kPlayLevel);
  game.run(0.1f);
  EXPECT_EQ(game.scene(), "MenuScene");
  EXPECT_EQ(state::StaticVariables::sv_LoadScene, "");
}

TEST_F(LevelSelection, PagingBackAfterATapPlaysTheFirstLevelOfTheNewPage) {
  open(9);
  EXPECT_EQ(shownPage(), 2);
  game.press(level(8));
  game.press(names::kPrevPage);
  EXPECT_EQ(shownPage(), 1);
  game.press(names::kPlayLevel);
  game.run(0.1f);
  EXPECT_EQ(state::StaticVariables::my_levelSelected, 2);
}

TEST_F(LevelSelection, NextOnTheLastPageStaysThereAndStillSwipes) {
  open(20);
  pager().lvlNumber = 6;
  pager().NextTruck();
  EXPECT_EQ(pager().lvlNumber, 6);
  EXPECT_TRUE(pager().Swipe_BS->isPlaying());
  EXPECT_EQ(game.object(names::kPlayLevel).transform().localScale().x, 1.0f);
}

TEST_F(LevelSelection, BackKeepsThePageIndexOnAPageSoPagingStaysInRange) {
  open(20);
  game.press(names::kLevelsBack);
  EXPECT_EQ(pager().lvlNumber, 6);
  pager().NextTruck();
  EXPECT_EQ(pager().lvlNumber, 6);
  pager().PrevTruck();
  EXPECT_EQ(pager().lvlNumber, 5);
  EXPECT_EQ(shownPage(), 5);
}

TEST(LevelSkyTheme, FollowsTheLevelsHarbourLight) {
  const int themes[20] = {1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 1};
  for (int level = 1; level <= 20; ++level) {
    EXPECT_EQ(menus::LevelSelectionManager::skyThemeFor(level), themes[level - 1]) << level;
  }
}

TEST_F(LevelSelection, PlayingALevelSetsItsSkyTheme) {
  open(20);
  pager().lvlNumber = 4;
  pager().NextTruck();
  game.press(level(18));
  game.press(names::kPlayLevel);
  EXPECT_EQ(pager().sky.world, 2);
}

}  // namespace
