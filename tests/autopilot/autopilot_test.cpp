// The game binary driven by --autopilot: level wins with the first and the last boat and the
// clock left at each, the first win's rewards, and the reasons of the goals that fail on purpose
// on every level that allows them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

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

// The three goals that fail on purpose, each on every level that has what it needs: the pickup
// goal on the first level, ram on every level with traffic (AI ships or shuttles, tagged
// "AI_SHIP"), drop-early on every level with rings and a drop pier. The levels are read from
// this checkout's data/, which the game plays too.
constexpr int kLevels = 20;
constexpr const char* kTimeOut = "Sorry! Time-Out";
constexpr const char* kHit = "Do not hit ships and other objects!";
constexpr const char* kStarsMissing = "You did not collect all the stars!";

struct FailCase {
  const char* goal;
  int level;
  const char* seconds;
  const char* reason;
};

void PrintTo(const FailCase& c, std::ostream* out) {
  *out << c.goal << " on level " << c.level;
}

nlohmann::json levelFile(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "levels/level_%02d.json", level);
  std::ifstream in(std::filesystem::path(SATSFERRY_GAME_DATA_DIR) / name);
  return nlohmann::json::parse(in, nullptr, false);
}

bool listsAny(const nlohmann::json& level, const char* field) {
  return level.contains(field) && level[field].is_array() && !level[field].empty();
}

std::vector<FailCase> failCases() {
  std::vector<FailCase> cases{{"pickup", 1, "160", kTimeOut}};
  for (int level = 1; level <= kLevels; ++level) {
    const nlohmann::json data = levelFile(level);
    if (data.is_discarded()) continue;
    if (listsAny(data, "aiShips") || listsAny(data, "shuttles")) {
      cases.push_back({"ram", level, kRunSeconds, kHit});
    }
    if (listsAny(data, "rings") && data.contains("drop")) {
      cases.push_back({"drop-early", level, kRunSeconds, kStarsMissing});
    }
  }
  return cases;
}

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
  if (std::string_view(c.goal) == "drop-early") {
    EXPECT_LT(r["stars"].get<int>(), r["target"].get<int>()) << r.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Goals, AutopilotFail, testing::ValuesIn(failCases()),
                         [](const auto& info) {
                           std::string name = info.param.goal;
                           std::erase(name, '-');
                           return name + "Level" + std::to_string(info.param.level);
                         });

// The table above is only as wide as the level files it was made from: all of them are read,
// every level has rings (at least its star goal) and a drop pier, and most have traffic.
TEST(Autopilot, FailingGoalsAreTriedOnEveryLevelFile) {
  for (int level = 1; level <= kLevels; ++level) {
    EXPECT_FALSE(levelFile(level).is_discarded()) << "level " << level;
  }
  int ram = 0;
  int dropEarly = 0;
  for (const FailCase& c : failCases()) {
    ram += std::string_view(c.goal) == "ram";
    dropEarly += std::string_view(c.goal) == "drop-early";
  }
  EXPECT_GT(ram, kLevels / 2);
  EXPECT_EQ(dropEarly, kLevels);
}

TEST(Autopilot, GoalMustBeOneOfTheFourAndNeedsALevel) {
  GameProcess game;
  EXPECT_EQ(game.run({"--headless", "--level", "1", "--autopilot", "fly"}).exitCode, 2);
  EXPECT_EQ(game.run({"--headless", "--autopilot", "win"}).exitCode, 2);
}

}  // namespace
