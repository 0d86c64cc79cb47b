// Every page and dialog at four screen shapes: no text over another text, over a control or a
// picture it does not belong to, none cut by its box or by the screen.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../menus/running_game.h"
#include "../presentation_pages/running_scene.h"
#include "../rewards/rewards_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/screen.h"
#include "rewards/PlayfabGameController.h"
#include "rewards/rewards_panels.h"
#include "scenes/all_levels/level_ui.h"
#include "scenes/menu/menu_names.h"
#include "screen_check.h"
#include "state/StaticVariables.h"

namespace {

using menus_test::RunningGame;
namespace names = scenes::menu_names;

// Brings up the game's pages one after another at several screen sizes and reports each layout
// fault as a test failure. The shape is a test parameter, set on the process-wide screen before a
// test builds its scenes. A test then drives the game to a page, waits for it to settle and calls
// expectClean, which runs ScreenCheck over the world. Menus, levels and rewards panels each come
// from a helper of their own, but all end in that same check.
struct Shape {
  int width;
  int height;
};
// From wide to nearly square: 20:9 and 4:3 on either side of 16:9, which appears twice, the second
// time small, where rounding of text sizes weighs more.
constexpr Shape kShapes[] = {{1280, 720}, {2400, 1080}, {1024, 768}, {800, 450}};

class ScreenLayout : public testing::TestWithParam<Shape> {
 protected:
  void SetUp() override { platform::Screen::setSize(GetParam().width, GetParam().height); }
  // The size outlives the test, so it goes back to 1280 by 720 for whatever runs next in the
  // process.
  void TearDown() override { platform::Screen::setSize(1280, 720); }

  void expectClean(const platform::World& world, const std::string& screen) {
    // A fault does not end the test, so one run lists the faults of every page it reaches.
    for (const std::string& fault : check_.faults(world)) ADD_FAILURE() << screen << ": " << fault;
  }

  screen_layout::ScreenCheck check_;
};

TEST_P(ScreenLayout, MenuPagesAndDialogs) {
  RunningGame game;
  game.open("MenuScene");
  game.run(3.0f);
  expectClean(game.world(), "seven-day reward");
  // The reward opens over the menu and has to be closed before the menu itself can be judged.
  game.press("DailyCloseButton");
  game.run(1.0f);
  expectClean(game.world(), "main menu");
  game.press(names::kExit);
  game.run(1.0f);
  expectClean(game.world(), "exit dialog");
  // The exit dialog is answered before settings is pressed, as it lies over the menu.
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
    // Each page is left by the back key, so the next one is opened from the main menu.
    game.pressBack();
    game.run(2.0f);
  }
}

TEST_P(ScreenLayout, ModeHarbourAndLevelSelection) {
  RunningGame game;
  // Set before the scene opens, so that the menu comes up at the mode panel instead of its front
  // page.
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
  // Nine seconds in, the task board is on show; the five more below bring the level to 14 s, with
  // the plain controls left.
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
  // One reason at a time: a hit, then the clock run out, then stars missing. In the first two the
  // stars count as collected, so that reason does not mix in.
  for (const Reason r :
       {Reason{true, false, true}, Reason{false, true, true}, Reason{false, false, false}}) {
    // A new scene for each reason, so no page or flag is carried over from the one before.
    pages_test::RunningScene level(2);
    level.run(5);
    testLevel().IsHit = r.hit;
    testLevel().timerfalse = r.clock;
    testLevel().AllStarsCollected = r.stars;
    level.manager().LevelFail();
    level.runFor(1.0f);
    expectClean(level.world(), "continue offer");
    // Called directly to go past the continue offer; the six seconds let the fail page finish
    // appearing.
    level.manager().ShowLevelFailPage();
    level.runFor(6.0f);
    expectClean(level.world(), "fail page");
  }
}

// The rewards' panels over the menu's canvas, each with the longest text it shows a player.
TEST_P(ScreenLayout, RewardsPanels) {
  rewards_test::RewardsFixture fixture;
  using platform::GameObject;
  auto& session = GameObject::create("Session").addComponent<rewards::PlayfabGameController>();
  GameObject& canvas = GameObject::create("MenuCanvas");
  canvas.addComponent<platform::Canvas>();
  rewards::buildBalanceHeader(canvas);
  rewards::attachRewardsPanels(canvas);
  fixture.step();
  // The panels are hidden until shown: found by name under the canvas, active or not.
  const auto object = [&canvas](const char* name) -> GameObject& {
    platform::Transform* found = canvas.transform().findDeep(name);
    if (!found) throw std::runtime_error(std::string("no ") + name + " on the canvas");
    return found->gameObject();
  };
  const auto setText = [&object](const char* name, const char* text) {
    object(name).getComponent<platform::Text>()->text = text;
  };
  // Hides all six session panels, shows the one named and steps a frame, so a panel is judged
  // without the one before it.
  const auto showOnly = [&](const char* panel) {
    for (const platform::Ref<GameObject>& each :
         {session.loding_canva, session.OfflineNotice, session.UserNamePanel, session.EarnSatPanel,
          session.WithdrawPanel, session.NoticeMsg}) {
      // A reference may be empty, and then there is nothing to hide.
      if (GameObject* shown = each.get()) shown->setActive(false);
    }
    object(panel).setActive(true);
    fixture.step();
  };

  showOnly("EarnSatPanel");
  expectClean(*fixture.world, "earn-sats notice");
  showOnly("UserNamePanel");
  // Texts set after the step still count: the check lays out the current strings itself.
  setText("UserNameFieldButtonCaption", "Captain Longname The Third");
  setText("UserNoticeText", "That name is taken: choose another one.");
  expectClean(*fixture.world, "display-name dialog");
  showOnly("SatsOfflineNotice");
  expectClean(*fixture.world, "offline notice");

  showOnly("WithdrawPanel");
  setText("RedeemSatsTxt", "123456 sats");
  setText("FillText", "200/200");
  setText("CooldownLabel", "Next withdrawal in 23:59:59");
  setText("NextWithdrawalText", "You can withdraw again tomorrow at 09:00");
  setText("DayCountdownText", "A new day in 23 h 59 min");
  expectClean(*fixture.world, "withdraw panel");
  // A linked wallet: its tag and address under the link button.
  setText("GamerTagText", "captain_satoshi_of_the_bay");
  setText("EmailText", "captain.satoshi@harbour.example");
  expectClean(*fixture.world, "wallet link");
  // Switched on without showOnly, so that the withdraw panel stays open beneath the notice.
  session.NoticeMsg->setActive(true);
  setText("ErrorMsg", "Today's 200 sats are withdrawn. Next withdrawal in 23 h 59 min.");
  fixture.step();
  expectClean(*fixture.world, "withdraw notice");
}

// Six tests at four shapes make 24 runs.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                           // Gives names such as 1280x720; a test name may hold only letters,
                           // digits and underscores, hence the letter x.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
