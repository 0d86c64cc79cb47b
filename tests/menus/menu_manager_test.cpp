// The menu scene's opening page, page tweens, sound switches, back key, exit dialog and first-run
// keys.
#include <gtest/gtest.h>

#include "menus/MenuManager.h"
#include "platform/audio/audio.h"
#include "platform/engine/application.h"
#include "platform/settings/player_prefs.h"
#include "platform/settings/player_prefs_x.h"
#include "running_game.h"
#include "scenes/menu/menu_names.h"
#include "state/StaticVariables.h"

namespace {

using menus_test::RunningGame;
using platform::PlayerPrefs;
namespace names = scenes::menu_names;

float scaleOf(RunningGame& game, const char* name) {
  return game.object(name).transform().localScale().x;
}

TEST(MenuScene, MainMenuButtonsArriveInAStaggerFromOnePointOneSeconds) {
  RunningGame game;
  game.open("MenuScene");
  game.run(1.08f);
  EXPECT_TRUE(game.shown("Menu_Setup"));
  EXPECT_FALSE(game.shown("ModePanel"));
  EXPECT_NEAR(scaleOf(game, "MenuLogo"), 0.0f, 1e-4f);
  game.run(0.06f);
  EXPECT_GT(scaleOf(game, "MenuLogo"), 0.0f);
  EXPECT_NEAR(scaleOf(game, names::kSettings), 0.0f, 1e-4f);  // button 3
  game.run(0.3f);
  EXPECT_GT(scaleOf(game, names::kSettings), 0.0f);
  game.run(1.5f);
  EXPECT_NEAR(scaleOf(game, names::kSettings), 1.0f, 1e-3f);
  EXPECT_NEAR(scaleOf(game, names::kContinue), 0.0f, 1e-4f);
}

TEST(MenuScene, LeavingSettingsBringsTheMainMenuBackAtOnce) {
  RunningGame game;
  game.open("MenuScene");
  game.run(3.0f);
  game.press("DailyCloseButton");
  game.press(names::kSettings);
  game.run(1.5f);
  EXPECT_NEAR(scaleOf(game, "MenuLogo"), 0.0f, 1e-3f);
  game.press(names::kSettingsBack);
  game.run(0.3f);
  EXPECT_GT(scaleOf(game, "MenuLogo"), 0.2f);
  game.run(0.9f);
  EXPECT_NEAR(scaleOf(game, "MenuLogo"), 1.0f, 1e-2f);
  EXPECT_NEAR(scaleOf(game, names::kSettings), 1.0f, 1e-2f);
}

TEST(MenuScene, ReturnFromShipSelectionOpensTheModePanelHoweverManyLevelsAreOpen) {
  for (const int unlocked : {1, 5, 19, 20}) {
    RunningGame game;
    PlayerPrefs::SetInt(state::StaticVariables::prefs_Lvls, unlocked);
    state::StaticVariables::sv_goToLvl = true;
    game.open("MenuScene");
    game.frame();
    EXPECT_TRUE(game.shown("ModePanel")) << unlocked;
    EXPECT_FALSE(game.shown("Menu_Setup")) << unlocked;
    EXPECT_FALSE(state::StaticVariables::sv_goToLvl) << unlocked;
    EXPECT_EQ(scaleOf(game, names::kContinue), 0.0f) << unlocked;
  }
}

TEST(MenuScene, SoundButtonFirstStoresOnAndKeepsSoundThenMutes) {
  RunningGame game;
  game.open("MenuScene");
  game.run(2.0f);
  game.press(names::kSound);
  EXPECT_EQ(PlayerPrefs::GetString("Sound"), "On");
  EXPECT_EQ(platform::Audio::masterVolume(), 1.0f);
  EXPECT_EQ(game.component<menus::MenuManager>("MenuManager").Btn_Sound->sprite, "sound_on");
  game.press(names::kSound);
  EXPECT_EQ(PlayerPrefs::GetString("Sound"), "Off");
  EXPECT_EQ(platform::Audio::masterVolume(), 0.0f);
  EXPECT_EQ(game.component<menus::MenuManager>("MenuManager").Btn_Sound->sprite, "sound_off");
}

TEST(MenuScene, SecondSoundSwitchStartsOnAndLeavesTheStoredKey) {
  RunningGame game;
  game.open("MenuScene");
  game.frame();
  EXPECT_FALSE(state::StaticVariables::sv_soundOff);
  EXPECT_EQ(platform::Audio::masterVolume(), 1.0f);
  game.component<menus::MenuManager>("MenuManager").Settings_Come();
  game.run(1.0f);
  game.press(names::kSoundAlt);
  EXPECT_TRUE(state::StaticVariables::sv_soundOff);
  EXPECT_EQ(platform::Audio::masterVolume(), 0.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey("Sound"));
}

TEST(MenuScene, TheExitDialogsNoKeepsTheGameRunningAndYesEndsIt) {
  RunningGame game;
  game.open("MenuScene");
  game.run(3.0f);
  game.press("DailyCloseButton");
  game.press(names::kExit);
  game.frame();
  EXPECT_TRUE(game.shown("ExitPage"));
  game.press(names::kExitNo);
  game.frame();
  EXPECT_FALSE(game.shown("ExitPage"));
  EXPECT_FALSE(platform::Application::quitRequested());

  game.press(names::kExit);
  game.frame();
  game.press(names::kExitYes);
  EXPECT_TRUE(platform::Application::quitRequested());
}

TEST(MenuScene, BackKeyReturnsToTheMainMenuFromSettingsAndLevelSelection) {
  RunningGame game;
  game.open("MenuScene");
  game.run(2.0f);
  game.press(names::kSettings);
  game.run(1.0f);
  EXPECT_TRUE(game.shown("Sett_Setup"));
  game.pressBack();
  EXPECT_FALSE(game.shown("Sett_Setup"));
  EXPECT_TRUE(game.shown("Menu_Setup"));

  game.component<menus::MenuManager>("MenuManager").LvlSel_Come();
  game.run(2.0f);
  EXPECT_TRUE(game.shown("LvlSel_Setup"));
  game.pressBack();
  EXPECT_FALSE(game.shown("LvlSel_Setup"));
  game.pressBack();
  EXPECT_TRUE(game.shown("Menu_Setup"));
}

TEST(MenuScene, FirstStartStoresTheGiftBoxesAndTheDailyCount) {
  RunningGame game;
  game.open("MenuScene");
  game.frame();
  const std::vector<std::int32_t> boxes{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(platform::PlayerPrefsX::GetIntArray(state::StaticVariables::DailyBonusData), boxes);
  EXPECT_EQ(PlayerPrefs::GetInt(state::StaticVariables::DailyBonusIndex, -1), 0);
}

TEST(MenuScene, StoredGiftBoxesAreLoadedRatherThanReset) {
  RunningGame game;
  const std::vector<std::int32_t> boxes(16, 0);
  platform::PlayerPrefsX::SetIntArray(state::StaticVariables::DailyBonusData, boxes);
  game.open("MenuScene");
  game.frame();
  EXPECT_EQ(game.component<menus::MenuManager>("MenuManager").day, boxes);
}

TEST(MenuScene, RewardButtonsOpenTheFreeCoinsGiftBoxAndWheelPages) {
  struct Case {
    const char* button;
    const char* page;
  };
  for (const Case c :
       {Case{names::kFreeCoins, "FreeCoinsPage"}, Case{names::kGiftBoxes, "GiftBoxPage"},
        Case{names::kWheel, "FortuneWheelPage"}}) {
    RunningGame game;
    game.open("MenuScene");
    game.run(3.0f);
    EXPECT_FALSE(game.shown(c.page)) << c.button;
    game.press(c.button);
    game.frame();
    EXPECT_TRUE(game.shown(c.page)) << c.button;
    EXPECT_EQ(platform::Audio::lastOneShot(), "BUTTON") << c.button;
  }
}

}  // namespace
