// Whole sessions in one game process: every level starts from a fresh level of its own, whatever
// the levels before it left behind.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "game_process.h"

namespace {

constexpr int kLevels = 20;

// Runs `script`, which ends the run with a quit line, and `extra` options.
app_test::GameRun play(app_test::GameProcess& game, const std::string& script,
                       std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"--headless", "--script", game.writeScript(script).string(),
                                "--seconds",  "20000",    "--report",
                                "json"};
  args.insert(args.end(), extra.begin(), extra.end());
  return game.run(args);
}

// Level selection from the menu's mode panel, then the level.
std::string chooseLevel(double at, int level) {
  return fmt::format(
      "{0} press CareerModeButton\n{1} press HarbourButton\n{2} press Level{3}\n"
      "{2} press PlayLevelButton\n",
      at, at + 0.3, at + 2.3, level);
}

TEST(PlaySession, TwentyLevelsWonInOrderThroughTheMenusThenLevelTwentyChosenAgain) {
  std::string script =
      "0 wait-scene MenuScene\n1.5 press PlayButton\n1.5 wait-scene ShipSelect\n"
      "2.5 press ShipSelectButton\n2.5 wait-scene MenuScene\n";
  double at = 2.5;
  for (int level = 1; level <= kLevels; ++level) {
    // The complete page's Next, the fact page, ship selection and back to the level selection.
    script += chooseLevel(at + 0.5, level);
    script += fmt::format(
        "{0} autopilot win\n{1} press NextButton\n{2} press FactContinueButton\n"
        "{2} wait-scene ShipSelect\n{3} press ShipSelectButton\n{3} wait-scene MenuScene\n",
        at + 2.8, at + 3.8, at + 4.8, at + 5.8);
    at += 5.8;
  }
  script += chooseLevel(at + 0.5, kLevels);
  script += fmt::format("{0} wait-scene AllLevels\n{1} quit\n", at + 2.8, at + 3.8);

  app_test::GameProcess game;
  const auto run = play(game, script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(run.report.is_object()) << run.out;
  EXPECT_EQ(run.report["scene"], "AllLevels") << run.err;
  EXPECT_EQ(run.report["outcome"], "running");
  EXPECT_EQ(run.report["target"], 20) << "level 20 is the one that asks for 20 stars";
  EXPECT_EQ(run.report["unlocked_levels"], kLevels);
  EXPECT_EQ(run.report["coins"], 100 + kLevels * 1000);
  EXPECT_EQ(run.report["total_score"], kLevels * 1500);
  EXPECT_EQ(run.report["sats"], kLevels);
}

TEST(PlaySession, AFailureOfEachKindThenReplayAndAWin) {
  // Ramming an AI ship, docking at the drop before the stars, and the clock running out; each
  // declined continue leads to the fail page, whose Replay opens a fresh level that is won.
  std::string script;
  double at = 0.0;
  for (const char* goal : {"ram", "drop-early", "pickup"}) {
    script += fmt::format(
        "{0} autopilot {1}\n{2} press NoThanksButton\n{3} press FailReplayButton\n"
        "{3} wait-scene Loading\n{3} wait-scene AllLevels\n{4} autopilot win\n"
        "{5} press ReplayButton\n{5} wait-scene Loading\n{5} wait-scene AllLevels\n",
        at, goal, at + 1.0, at + 3.0, at + 4.0, at + 5.0);
    at += 6.0;
  }
  script += fmt::format("{} quit\n", at);
  app_test::GameProcess game;
  const auto run = play(game, script, {"--level", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(run.report.is_object()) << run.out;
  EXPECT_EQ(run.report["outcome"], "running") << run.err;
  EXPECT_EQ(run.report["coins"], 100 + 3 * 1000) << run.err;
  EXPECT_EQ(run.report["total_score"], 3 * 1500);
}

TEST(PlaySession, AfterAFailureOrALateReplayOfAWinTheBoatAnswersTheLever) {
  struct Case {
    const char* name;
    const char* ending;  // script lines that end the first level and open it again
  };
  const Case cases[] = {
      {"failed",
       "0 autopilot ram\n1 press NoThanksButton\n3 press FailReplayButton\n"
       "3 wait-scene Loading\n"},
      // The win locks the throttle while the passengers leave; Replay 6 s later.
      {"won", "0 autopilot win\n6 press ReplayButton\n6 wait-scene Loading\n"},
  };
  for (const Case& c : cases) {
    // The pause holds the boat's speed for the report.
    app_test::GameProcess game;
    const auto run = play(
        game,
        std::string(c.ending) + "6 wait-scene AllLevels\n8 gear 0\n13 press PauseButton\n14 quit\n",
        {"--level", "2"});
    ASSERT_EQ(run.exitCode, 0) << c.name << run.err;
    ASSERT_TRUE(run.report.is_object()) << c.name << run.out;
    EXPECT_EQ(run.report["outcome"], "running") << c.name;
    EXPECT_EQ(run.report["scenes"].size(), 3u) << c.name;
    EXPECT_GT(run.report["boat"]["speed"].get<double>(), 0.9) << c.name;
  }
}

TEST(PlaySession, AContinueAfterARamGoesOnToAWin) {
  app_test::GameProcess game;
  const auto run = play(
      game, "0 autopilot ram\n1 video finish\n1 press WatchVideoButton\n2 autopilot win\n3 quit\n",
      {"--level", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(run.report.is_object()) << run.out;
  EXPECT_EQ(run.report["outcome"], "won") << run.err;
  EXPECT_EQ(run.report["coins"], 100 + 1000);
}

TEST(PlaySession, ATimeOutThenReplayAndAPauseBeforeThePickupLeavesTheLevelRunning) {
  app_test::GameProcess game;
  const auto run = play(game,
                        "0 autopilot pickup\n1 press NoThanksButton\n3 press FailReplayButton\n"
                        "3 wait-scene Loading\n3 wait-scene AllLevels\n5 press PauseButton\n"
                        "6 press ResumeButton\n12 quit\n",
                        {"--level", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(run.report.is_object()) << run.out;
  EXPECT_EQ(run.report["outcome"], "running") << run.err;
  EXPECT_EQ(run.report["reason"], nullptr);
}

}  // namespace
