// The button router's scene routes, hand-off flags and click sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/ButtonsHandler.h"
#include "menus/MenuManager.h"
#include "platform/audio/audio.h"
#include "platform/engine/time.h"
#include "platform/ipc/system_browser.h"
#include "running_game.h"
#include "state/StaticVariables.h"

namespace {

using menus_test::RunningGame;

menus::ButtonsHandler& router(RunningGame& game) {
  return *game.object("ButtonsEventHandler").getComponent<menus::ButtonsHandler>();
}

TEST(ButtonRoutes, EachSceneButtonClicksWritesItsHandOffAndOpensItsScene) {
  struct Case {
    const char* operation;
    const char* loadScene;  // sv_LoadScene afterwards
    bool goToLvl;
    bool goToMenu;
    const char* opened;
  };
  const Case cases[] = {
      {"Play_M_Pressed", "ShipSelect", false, false, "Loading"},
      {"Replay_Pressed", "AllLevels", false, false, "Loading"},
      {"Home_Pressed", "MenuScene", true, false, "Loading"},
      {"Home_L", "MenuScene", false, true, "Loading"},
      {"Play_SS_Pressed", "", false, false, "AllLevels"},
      {"Back_SS_Pressed", "", false, false, "MenuScene"},  // "ShipSelection" is no scene
  };
  for (const Case& c : cases) {
    RunningGame game;
    game.open("MenuScene");
    game.run(2.0f);
    platform::Time::setTimeScale(0.0f);
    platform::Audio::playClipAtPoint("none", platform::Vector3{0.0f});
    ASSERT_TRUE(router(game).callOperation(c.operation)) << c.operation;
    EXPECT_EQ(platform::Audio::lastOneShot(), "BUTTON") << c.operation;
    EXPECT_EQ(platform::Time::timeScale(), 1.0f) << c.operation;
    game.frame();
    EXPECT_EQ(state::StaticVariables::sv_LoadScene, c.loadScene) << c.operation;
    EXPECT_EQ(state::StaticVariables::sv_goToLvl, c.goToLvl) << c.operation;
    EXPECT_EQ(state::StaticVariables::sv_goToMenu, c.goToMenu) << c.operation;
    EXPECT_EQ(game.scene(), c.opened) << c.operation;
  }
}

TEST(ButtonRoutes, ContinueClicksAfterAFifthOfASecondAndBringsTheMainMenu) {
  RunningGame game;
  game.open("MenuScene");
  game.run(2.0f);
  platform::Audio::playClipAtPoint("none", platform::Vector3{0.0f});
  router(game).Continue_Pressed();
  game.run(0.18f);
  EXPECT_EQ(platform::Audio::lastOneShot(), "none");
  game.run(0.04f);
  EXPECT_EQ(platform::Audio::lastOneShot(), "BUTTON");
  EXPECT_TRUE(game.shown("Menu_Setup"));
}

TEST(ButtonRoutes, MoreGamesOpensTheConfiguredPageInTheBrowser) {
  std::vector<std::string> opened;
  platform::SystemBrowser::setOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  RunningGame game;
  game.open("MenuScene");
  game.run(2.0f);
  ASSERT_TRUE(router(game).callOperation("MoreGames_Pressed"));
  EXPECT_EQ(opened, std::vector<std::string>{menus::menuLinks().moreGames});
  platform::SystemBrowser::setOpener({});
}

TEST(ButtonRoutes, SettingsComeAndGoThroughTheMainMenu) {
  RunningGame game;
  game.open("MenuScene");
  game.run(2.0f);
  router(game).Settings_Pressed();
  game.run(1.5f);
  EXPECT_TRUE(game.shown("Sett_Setup"));
  EXPECT_NEAR(game.object("SettingsBackButton").transform().localScale().x, 1.0f, 1e-3f);
  router(game).Back_Sett_Pressed();
  game.run(2.0f);
  EXPECT_NEAR(game.object("SettingsBackButton").transform().localScale().x, 0.0f, 1e-3f);
  EXPECT_NEAR(game.object("PlayButton").transform().localScale().x, 1.0f, 1e-3f);
}

}  // namespace
