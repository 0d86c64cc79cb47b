// Every page and dialog at four screen shapes: no text over another text, over a control or a
// picture it does not belong to, none cut by its box or by the screen.
#include <gtest/gtest.h>

#include <string>

#include "../menus/running_game.h"
#include "../presentation_pages/running_scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"
#include "scenes/all_levels/level_ui.h"
#include "scenes/menu/menu_names.h"
#include "screen_check.h"
#include "state/StaticVariables.h"

namespace {

using menus_test::RunningGame;
namespace names = scenes::menu_names;

struct Shape {
  int width;
  int height;
};
constexpr Shape kShapes[] = {{1280, 720}, {2400, 1080}, {1024, 768}, {800, 450}};

class ScreenLayout : public testing::TestWithParam<Shape> {
 protected:
  void SetUp() override { platform::Screen::setSize(GetParam().width, GetParam().height); }
  void TearDown() override { platform::Screen::setSize(1280, 720); }

  void expectClean(const platform::World& world, const std::string& screen) {
    for (const std::string& fault : check_.faults(world)) ADD_FAILURE() << screen << ": " << fault;
  }

  screen_layout::ScreenCheck check_;
};

TEST_P(ScreenLayout, MenuPagesAndDialogs) {
  RunningGame game;
  game.open("MenuScene");
  game.run(3.0f);
  expectClean(game.world(), "seven-day reward");
  game.press("DailyCloseButton");
  game.run(1.0f);
  expectClean(game.world(), "main menu");
  game.press(names::kExit);
  game.run(1.0f);
  expectClean(game.world(), "exit dialog");
  game.press(names::kExitNo);
  game.press(names::kSettings);
  game.run(2.0f);
  expectClean(game.world(), "settings");
  game.press(names::kSettingsBack);
  game.run(2.0f);
  for (const char* page : {names::kFreeCoins, names::kGiftBoxes, names::kWheel}) {
    game.press(page);
    game.run(2.0f);
    expectClean(game.world(), page);
    game.pressBack();
    game.run(2.0f);
  }
}

TEST_P(ScreenLayout, ModeHarbourAndLevelSelection) {
  RunningGame game;
  state::StaticVariables::sv_goToLvl = true;
  game.open("MenuScene");
  game.run(1.0f);
  expectClean(game.world(), "mode panel");
  game.press(names::kModeCareer);
  game.run(1.5f);
  expectClean(game.world(), "harbour panel");
  game.press(names::kHarbour);
  game.run(3.0f);
  expectClean(game.world(), "level selection");
}

TEST_P(ScreenLayout, ShipSelectionAndLoading) {
  RunningGame game;
  game.open("ShipSelect");
  game.run(2.0f);
  expectClean(game.world(), "ship selection");
  game.open("Loading");
  game.run(1.0f);
  expectClean(game.world(), "loading");
}

TEST_P(ScreenLayout, LevelHudAndPages) {
  pages_test::RunningScene level(2);
  level.runFor(9.0f);
  expectClean(level.world(), "level with the task board");
  level.runFor(5.0f);
  expectClean(level.world(), "level hud");
  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kPauseButton));
  level.runFor(1.0f);
  expectClean(level.world(), "pause page");
}

TEST_P(ScreenLayout, ResultPages) {
  {
    pages_test::RunningScene level(2);
    level.run(5);
    level.manager().LevelWin();
    level.runFor(3.0f);
    expectClean(level.world(), "complete page");
  }
  struct Reason {
    bool hit, clock, stars;
  };
  for (const Reason r :
       {Reason{true, false, true}, Reason{false, true, true}, Reason{false, false, false}}) {
    pages_test::RunningScene level(2);
    level.run(5);
    testLevel().IsHit = r.hit;
    testLevel().timerfalse = r.clock;
    testLevel().AllStarsCollected = r.stars;
    level.manager().LevelFail();
    level.runFor(1.0f);
    expectClean(level.world(), "continue offer");
    level.manager().ShowLevelFailPage();
    level.runFor(6.0f);
    expectClean(level.world(), "fail page");
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
