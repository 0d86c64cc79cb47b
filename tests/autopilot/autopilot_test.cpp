// The game binary driven by --autopilot: level wins with the first and the last boat and the
// clock left at each, the first win's rewards, and the reasons of the goals that fail on purpose.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game_process.h"
#include "level/TimeManager.h"

namespace {

using app_test::GameProcess;
using app_test::GameRun;

// Long enough for every level's clock plus boarding and the leaving sequence.
constexpr const char* kRunSeconds = "520";
constexpr const char* kDt = "0.02";

GameRun playLevel(GameProcess& game, int level, int ship, const std::string& goal,
                  const char* seconds = kRunSeconds) {
  return game.run({"--headless", "--level", std::to_string(level), "--ship", std::to_string(ship),
                   "--autopilot", goal, "--seconds", seconds, "--dt", kDt, "--report", "json"});
}

class AutopilotWin : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutopilotWin, WinsWithAtLeastTheTargetStarsAndTimeLeft) {
  const auto [level, ship] = GetParam();
  GameProcess game;
  const GameRun run = playLevel(game, level, ship, "win");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto& r = run.report;
  EXPECT_EQ(r["outcome"], "won") << r.dump();
  EXPECT_GE(r["stars"].get<int>(), r["target"].get<int>()) << r.dump();
  ASSERT_TRUE(r["clock_at_win"].is_number()) << r.dump();
  EXPECT_GT(r["clock_at_win"].get<float>(), 0.0f) << r.dump();
  EXPECT_LT(r["clock_at_win"].get<float>(), level::TimeManager::LevelClock(level)) << r.dump();
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotWin,
                         testing::Combine(testing::Range(1, 21), testing::Values(1, 10)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Ship" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(Autopilot, FirstWinOfLevelOnePaysAndUnlocksTheNextLevel) {
  GameProcess game;
  const GameRun run = playLevel(game, 1, 1, "win");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto& r = run.report;
  EXPECT_EQ(r["outcome"], "won") << r.dump();
  EXPECT_EQ(r["coins"], 1100);
  EXPECT_EQ(r["total_score"], 1500);
  EXPECT_EQ(r["unlocked_levels"], 2);
}

struct FailCase {
  const char* goal;
  int level;
  const char* seconds;
  const char* reason;
};

class AutopilotFail : public testing::TestWithParam<FailCase> {};

TEST_P(AutopilotFail, EndsWithTheGoalsReason) {
  const FailCase& c = GetParam();
  GameProcess game;
  const GameRun run = playLevel(game, c.level, 1, c.goal, c.seconds);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto& r = run.report;
  EXPECT_EQ(r["outcome"], "failed") << r.dump();
  EXPECT_EQ(r["reason"], c.reason) << r.dump();
  EXPECT_TRUE(r["clock_at_win"].is_null()) << r.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Goals, AutopilotFail,
    testing::Values(FailCase{"pickup", 1, "160", "Sorry! Time-Out"},
                    FailCase{"ram", 2, "120", "Do not hit ships and other objects!"},
                    FailCase{"drop-early", 1, "120", "You did not collect all the stars!"}),
    [](const auto& info) {
      std::string name = info.param.goal;
      std::erase(name, '-');
      return name;
    });

TEST(Autopilot, GoalMustBeOneOfTheFourAndNeedsALevel) {
  GameProcess game;
  EXPECT_EQ(game.run({"--headless", "--level", "1", "--autopilot", "fly"}).exitCode, 2);
  EXPECT_EQ(game.run({"--headless", "--autopilot", "win"}).exitCode, 2);
}

}  // namespace
