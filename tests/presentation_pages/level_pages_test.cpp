// The pages in a running level: task board, start dialogue, weather, tutorial and result pages,
// and the report's fail reason read from the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/level_outcome.h"
#include "level/GameManager.h"
#include "level/TimeManager.h"
#include "level/Trig_LC.h"
#include "menus/menu_links.h"
#include "platform/engine/time.h"
#include "platform/ipc/system_browser.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "presentation/Helppage.h"
#include "presentation/TaskDisplayer.h"
#include "running_scene.h"
#include "scenes/all_levels/level_ui.h"
#include "state/StaticVariables.h"
#include "state/StoreManager.h"

namespace {

using pages_test::RunningScene;

float boardY(RunningScene& level) {
  return level.object("Board").getComponent<platform::RectTransform>()->anchoredPosition.y;
}

TEST(TaskBoard, ShowsTheTaskFromSevenToTwelveSecondsAndTogglesOnItsButton) {
  RunningScene level(3);
  level.runFor(6.9f);
  EXPECT_EQ(boardY(level), presentation::TaskDisplayer::kHiddenY);
  level.runFor(0.7f);
  EXPECT_EQ(boardY(level), presentation::TaskDisplayer::kShownY);
  EXPECT_NE(level.text("BoardTask").find(" 4 rings"), std::string::npos) << level.text("BoardTask");
  level.runFor(5.0f);
  EXPECT_LT(boardY(level), presentation::TaskDisplayer::kHiddenY)
      << "a second to slide away from 12 s";
  level.runFor(0.5f);
  EXPECT_EQ(boardY(level), presentation::TaskDisplayer::kHiddenY);

  // Three presses while driving: show, hide, show.
  const float expected[] = {presentation::TaskDisplayer::kShownY,
                            presentation::TaskDisplayer::kHiddenY,
                            presentation::TaskDisplayer::kShownY};
  for (float y : expected) {
    ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kTaskButton));
    level.runFor(0.6f);
    EXPECT_EQ(boardY(level), y);
  }
  // Once the level is over the board only goes away.
  state::StaticVariables::sv_levelFailed = true;
  sceneComponent<presentation::TaskDisplayer>()->ShowPanel();
  level.runFor(0.6f);
  EXPECT_EQ(boardY(level), presentation::TaskDisplayer::kHiddenY);
  sceneComponent<presentation::TaskDisplayer>()->ShowPanel();
  level.runFor(0.6f);
  EXPECT_EQ(boardY(level), presentation::TaskDisplayer::kHiddenY);
}

TEST(StartDialogue, TheAgentSpeaksTheDriverAnswersAtTwoSecondsAndBothGoAtFive) {
  RunningScene level(2);
  level.run(1);
  EXPECT_EQ(level.text("Agent_Text"),
            "Hai..You have to pickup the crowd.\nDrop at the destination.");
  EXPECT_EQ(level.text("Driver_Text"), "");
  // No empty bubble while the driver has nothing to say.
  EXPECT_FALSE(level.shown("DriverPic"));
  level.runFor(2.0f);
  EXPECT_EQ(level.text("Driver_Text"), "Ok..Boss..I will.\nCan you guide me the route.");
  EXPECT_TRUE(level.shown("DriverPic"));
  EXPECT_TRUE(level.shown("AgentPic"));
  level.runFor(3.0f);
  EXPECT_EQ(level.text("Agent_Text"), "");
  EXPECT_EQ(level.text("Driver_Text"), "");
  EXPECT_FALSE(level.shown("AgentPic"));
  EXPECT_FALSE(level.shown("DriverPic"));
}

TEST(StartDialogue, GivesWayToTheTutorialsFirstPrompt) {
  RunningScene level(1);
  level.runFor(0.5f);
  EXPECT_TRUE(level.shown("AgentPic"));
  level.runFor(0.6f);
  ASSERT_TRUE(level.shown(scenes::kHelpPrompt));
  level.run(1);
  EXPECT_FALSE(level.shown("AgentPic"));
  EXPECT_FALSE(level.shown("DriverPic"));
  EXPECT_EQ(level.text("Agent_Text"), "");
}

TEST(Weather, RainInLevelSixSnowInNineAndTenFromOneSecond) {
  struct WeatherCase {
    int level;
    bool rain, snow;
  };
  for (const WeatherCase c : {WeatherCase{6, true, false}, WeatherCase{9, false, true},
                              WeatherCase{10, false, true}, WeatherCase{5, false, false}}) {
    RunningScene level(c.level);
    level.runFor(0.9f);
    EXPECT_FALSE(level.shown("Rain")) << c.level;
    EXPECT_FALSE(level.shown("Snow")) << c.level;
    level.runFor(0.2f);
    EXPECT_EQ(level.shown("Rain"), c.rain) << c.level;
    EXPECT_EQ(level.shown("Snow"), c.snow) << c.level;
  }
}

TEST(Tutorial, LevelOnePausesOnItsFirstPromptAndEachTapMovesItOn) {
  RunningScene level(1);
  level.runFor(0.9f);
  EXPECT_FALSE(level.shown(scenes::kHelpPrompt));
  level.runFor(0.2f);
  ASSERT_TRUE(level.shown(scenes::kHelpPrompt));
  EXPECT_EQ(level.text("MaterInst"), "Drive the Boat to the port within the time limit");
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  EXPECT_FALSE(testLevel().Is_GameStart);

  // The first tap resumes, hands over the controls and starts the clock.
  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kHelpPrompt));
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_TRUE(testLevel().Is_GameStart);
  EXPECT_FALSE(level.shown(scenes::kHelpPrompt));

  // After boarding: the lever prompt with the hand sliding on the lever.
  sceneComponent<presentation::Helppage>()->ShowHelpForAccelarator();
  level.runFor(0.9f);
  EXPECT_EQ(level.text("MaterInst"), "\n1.Use Lever to move Boat forward/backward");
  ASSERT_TRUE(level.shown("Hand_Slid"));
  const auto& hand = *level.object("Hand_Slid").getComponent<platform::RectTransform>();
  EXPECT_GT(hand.anchoredPosition.y, -100.0f) << "sliding up the lever";
  EXPECT_EQ(platform::Time::timeScale(), 1.0f) << "only the first prompt pauses";

  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kHelpPrompt));
  EXPECT_FALSE(level.shown("Hand_Slid"));
  level.runFor(2.9f);
  EXPECT_FALSE(level.shown(scenes::kHelpPrompt));
  level.runFor(0.2f);
  EXPECT_EQ(level.text("MaterInst"), "Use Left and Right Buttons to turn Boat");

  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kHelpPrompt));
  level.runFor(3.1f);
  EXPECT_EQ(level.text("MaterInst"), "Tap and drag to change Camera View.");
  EXPECT_TRUE(level.shown("Hand_Slid"));
  level.runFor(0.5f);
  EXPECT_NEAR(hand.anchoredPosition.x, 0.0f, 20.0f) << "half way across the screen";

  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kHelpPrompt));
  EXPECT_FALSE(level.shown("HelpPage"));
}

TEST(Tutorial, NoPromptOutsideLevelOneEvenWhenBoardingFinishes) {
  RunningScene level(2);
  level.runFor(3.0f);
  ASSERT_NE(sceneComponent<presentation::Helppage>(), nullptr);
  sceneComponent<presentation::Helppage>()->ShowHelpForAccelarator();
  level.runFor(4.0f);
  EXPECT_FALSE(level.shown(scenes::kHelpPrompt));
  EXPECT_FALSE(level.shown("Hand_Slid"));
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST(Tutorial, APromptStillOpenGoesWhenTheDoorViewComesAndWhenTheLevelIsWon) {
  RunningScene level(1);
  level.runFor(1.2f);
  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kHelpPrompt));
  sceneComponent<presentation::Helppage>()->ShowHelpForAccelarator();
  ASSERT_TRUE(level.shown(scenes::kHelpPrompt));
  level.manager().onDoorView.invoke(true);
  EXPECT_FALSE(level.shown(scenes::kHelpPrompt)) << "the passengers at the door are the picture";
  EXPECT_FALSE(level.shown("Hand_Slid"));

  sceneComponent<presentation::Helppage>()->ShowHelpForSteer();
  ASSERT_TRUE(level.shown(scenes::kHelpPrompt));
  level.manager().LevelWin();
  level.run(1);
  EXPECT_TRUE(level.shown("LevelComplete_UI"));
  EXPECT_FALSE(level.shown(scenes::kHelpPrompt));
}

TEST(CompletePage, ShowsTheAwardedFiguresPopsItsElementsInAndOpensTheMakersGames) {
  std::vector<std::string> opened;
  platform::SystemBrowser::setOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  menus::setMenuLinks({.moreGames = "https://games.example/maker"});
  RunningScene level(2);
  level.run(5);
  platform::PlayerPrefs::SetInt(state::StoreManager::IngameCash, 250);
  level.manager().LevelWin();
  ASSERT_TRUE(level.shown("LevelComplete_UI"));
  EXPECT_EQ(level.text("LevelScore_V"), "1000");
  EXPECT_EQ(level.text("BonusScore_V"), "500");
  EXPECT_EQ(level.text("TotalScore_V"), "1500");
  EXPECT_EQ(level.text("AddedCash_V"), "1000 coins");
  EXPECT_EQ(level.text("CashAvail_V"), "1250 coins");
  auto& next = level.object(scenes::kNextButton);
  EXPECT_EQ(next.transform().localScale().x, 0.0f) << "buttons wait for the titles and figures";
  level.runFor(1.5f);
  EXPECT_NEAR(next.transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(level.object("CompleteTitle").transform().localScale().y, 1.0f, 1e-4f);

  // More Games opens the [links] page the main menu's button opens.
  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kMoreGamesButton));
  EXPECT_EQ(opened, std::vector<std::string>{"https://games.example/maker"});
  platform::SystemBrowser::setOpener({});
  menus::setMenuLinks({});

  // Enter taps the page's Next: the complete page makes way for the fact page.
  level.tapKey(platform::Key::Enter);
  EXPECT_FALSE(level.shown("LevelComplete_UI"));
}

TEST(FailPage, ACrashGivesItsReasonTheStoredScoreAndTypesTheCaption) {
  RunningScene level(2);
  level.run(5);
  platform::PlayerPrefs::SetInt(level::GameManager::TotalScoreKey, 4500);
  testLevel().IsHit = true;
  testLevel().AllStarsCollected = true;
  level.manager().LevelFail();
  EXPECT_EQ(app::failReason(true, false, true), "Do not hit ships and other objects!")
      << "the reason the page will show, while the continue offer is open";
  level.manager().ShowLevelFailPage();
  ASSERT_TRUE(level.shown("LevelFail_UI"));
  EXPECT_EQ(level.text(scenes::kFailReasonLabel), "Do not hit ships and other objects!");
  EXPECT_EQ(level.text("FailScore_V"), "4500");
  // The report reads the page now, whatever flags it is handed.
  EXPECT_EQ(app::failReason(false, false, false), "Do not hit ships and other objects!");

  const std::string caption = "Avoid Hitting Opponent Ships!";
  EXPECT_EQ(level.text("Caption"), "");
  level.runFor(1.45f);
  EXPECT_EQ(level.text("Caption"), "") << "typing waits for the caption to pop in";
  level.runFor(0.1f);
  EXPECT_EQ(level.text("Caption"), "A");
  level.runFor(0.1f * static_cast<float>(caption.size()));
  EXPECT_EQ(level.text("Caption"), caption);
}

TEST(FailPage, KeepsItsOwnTextWhenTheCrashCameAsTheClockRanOut) {
  RunningScene level(2);
  level.run(5);
  testLevel().IsHit = true;
  testLevel().timerfalse = true;
  level.manager().LevelFail();
  level.manager().ShowLevelFailPage();
  EXPECT_EQ(level.text(scenes::kFailReasonLabel), scenes::kFailPageText);
  EXPECT_EQ(app::failReason(true, true, false), scenes::kFailPageText);
  level.runFor(5.0f);
  EXPECT_EQ(level.text("Caption"), scenes::kFailCaption);
}

}  // namespace
