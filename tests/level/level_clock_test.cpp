// The level clock: its label, its rate, when it stands still, the level times and the time-out.
#include <gtest/gtest.h>

#include "level/TimerControl.h"
#include "level_scene.h"
#include "platform/engine/time.h"
#include "platform/ui/immediate_gui.h"

using level_test::LevelScene;

namespace {

const platform::Vector4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const platform::Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A level whose clock has been started by handing over the controls.
struct RunningClock : LevelScene {
  explicit RunningClock(int level = 1) : LevelScene(level) {
    frames(1);
    manager->MyCarGui_Come();
  }
  // Runs one frame without moving time on, so the clock only draws.
  const platform::GuiLabel* drawOnce() {
    frames(1, 0.0f);
    const auto& labels = platform::Gui::lastFrame();
    return labels.empty() ? nullptr : &labels.back();
  }
};

TEST(LevelClock, ShowsMinutesSecondsAndBlinksRedInTheLastTenSeconds) {
  struct Case {
    float unitsLeft;
    const char* text;
    bool red;
  };
  const Case cases[] = {
      {10.4f, "00:10", true}, {9.6f, "00:09", false},  {65.5f, "01:05", false},
      {8.2f, "00:08", true},  {70.0f, "01:10", false},  // ten seconds past a minute do not blink
  };
  for (const auto& c : cases) {
    RunningClock level;
    testLevel().guiTime = c.unitsLeft;
    const platform::GuiLabel* label = level.drawOnce();
    ASSERT_NE(label, nullptr) << c.unitsLeft;
    EXPECT_EQ(label->text, c.text) << c.unitsLeft;
    EXPECT_EQ(level.clock->text, c.text) << c.unitsLeft;
    EXPECT_EQ(label->style.color, c.red ? kRed : kWhite) << c.unitsLeft;
  }
}

TEST(LevelClock, RunsOneUnitPerSecondOfGameTime) {
  RunningClock level;
  const float start = testLevel().guiTime;
  level.runFor(10.0f);
  // 1200 float steps from 120 lose a few thousandths.
  EXPECT_NEAR(start - testLevel().guiTime, 10.0f, 1e-2);
  // Each frame draws the label once, in its paint pass.
  EXPECT_EQ(platform::Gui::lastFrame().size(), 1u);
}

TEST(LevelClock, GivesEachLevelItsTimeAndFiveHundredOutsideTheTwenty) {
  struct Case {
    int level;
    float clock;
  };
  const Case cases[] = {{1, 120}, {4, 200}, {11, 450}, {20, 500}, {0, 500}, {21, 500}};
  for (const auto& c : cases) {
    RunningClock level(c.level);
    EXPECT_EQ(testLevel().guiTime, c.clock) << c.level;
  }
}

TEST(LevelClock, NeitherRunsNorDrawsWhilePausedFinishedOrHeldByTheTutorial) {
  struct Case {
    const char* why;
    void (*hold)(LevelScene&);
  };
  const Case cases[] = {
      {"time scale 0", [](LevelScene&) { platform::Time::setTimeScale(0.0f); }},
      {"level won", [](LevelScene&) { state::StaticVariables::sv_levelComplete = true; }},
      {"level failed", [](LevelScene&) { state::StaticVariables::sv_levelFailed = true; }},
      {"game stopped", [](LevelScene&) { testLevel().Is_GameStart = false; }},
      {"help showing", [](LevelScene& l) { l.store.setString("HelpShowing", "true"); }},
  };
  for (const auto& c : cases) {
    RunningClock level;
    level.frames(5);
    const float before = testLevel().guiTime;
    c.hold(level);
    level.runFor(2.0f);
    EXPECT_EQ(testLevel().guiTime, before) << c.why;
    EXPECT_TRUE(platform::Gui::lastFrame().empty()) << c.why;
  }
}

TEST(LevelClock, RunningOutFailsTheLevelOnceAndStops) {
  RunningClock level;
  testLevel().guiTime = 0.5f;
  level.runFor(1.0f);
  EXPECT_TRUE(testLevel().timerfalse);
  EXPECT_EQ(testLevel().guiTime, 0.0f);
  EXPECT_TRUE(state::StaticVariables::sv_levelFailed);
  EXPECT_TRUE(level.shown(level.manager->WatchVideoPage));
  EXPECT_FALSE(level.shown(level.manager->Controls_UI));
  // The last pass rounds the overshoot up, so a run-out clock reads at most 00:01.
  EXPECT_EQ(level.clock->displayMinutes, 0);
  EXPECT_LE(level.clock->displaySeconds, 1);
}

TEST(MissionTimer, FailsTheLevelOnceItsTimeSinceTheSceneLoadedIsUp) {
  LevelScene level;
  auto& mission =
      platform::GameObject::create("Mission").addComponent<level::TimerControl>(level.state());
  mission.ltime = 2.0f;
  level.runFor(1.5f);
  EXPECT_FALSE(state::StaticVariables::sv_levelFailed);
  EXPECT_NEAR(mission.missionTimer, 0.5f, 0.05f);
  level.runFor(1.0f);
  EXPECT_TRUE(state::StaticVariables::sv_levelFailed);
  EXPECT_TRUE(level.shown(level.manager->WatchVideoPage));
}

}  // namespace
