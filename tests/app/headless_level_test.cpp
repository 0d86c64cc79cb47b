// The game binary started in a level: the drive model's distance, script input, the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "game_process.h"
#include "scenes/data/game_data.h"

namespace {

using app_test::GameProcess;
using app_test::GameRun;

constexpr double kDt = 0.02;
constexpr double kSpawnZ = 143.0;

float boatSpeed(int ship) {
  const auto loaded = scenes::loadGameData(SATSFERRY_GAME_DATA_DIR);
  const auto* data = std::get_if<scenes::GameData>(&loaded);
  return data ? data->boats.at(ship - 1).maxMovementSpeed : 0.0f;
}

struct DriveState {
  double speed = 0.0;
  double distance = 0.0;
};

// The drive model on a straight course with no steering: per frame, the speed target decays at
// rate 0.5 and gains the throttle, is held within [-1, 1], the speed follows it at rate 2, and
// the boat moves by the new speed times its top speed.
DriveState straightRun(double throttle, int frames, double topSpeed) {
  DriveState s;
  double target = 0.0;
  for (int i = 0; i < frames; ++i) {
    target += (0.0 - target) * std::min(1.0, kDt * 0.5);
    target = std::clamp(target + kDt * throttle, -1.0, 1.0);
    s.speed += (target - s.speed) * std::min(1.0, kDt * 2.0);
    s.distance += kDt * s.speed * topSpeed;
  }
  return s;
}

TEST(HeadlessLevel, FullAheadHoldsTheSpeedAtOneAndCoversWhatTheDriveModelGives) {
  GameProcess game;
  const GameRun run =
      game.run({"--headless", "--level", "2", "--ship", "1", "--seconds", "10", "--script",
                game.writeScript("0 gear 0\n").string(), "--report", "json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto& boat = run.report["boat"];
  ASSERT_TRUE(boat.is_object()) << run.out;
  const DriveState expected = straightRun(0.6, 500, boatSpeed(1));
  EXPECT_NEAR(boat["speed"].get<double>(), 1.0, 1e-5);
  EXPECT_NEAR(boat["speed"].get<double>(), expected.speed, 1e-5);
  EXPECT_NEAR(boat["z"].get<double>() - kSpawnZ, expected.distance, 0.01);
  EXPECT_NEAR(boat["x"].get<double>(), 630.9, 1e-4);
  EXPECT_NEAR(boat["y"].get<double>(), 124.0, 1e-4);
  EXPECT_NEAR(boat["yaw"].get<double>(), 0.0, 1e-4);

  const auto& r = run.report;
  EXPECT_EQ(r["outcome"], "running");
  EXPECT_TRUE(r["reason"].is_null());
  EXPECT_EQ(r["stars"], 0);
  EXPECT_EQ(r["target"], 3);
  EXPECT_EQ(r["coins"], 100);
  EXPECT_EQ(r["total_score"], 0);
  EXPECT_EQ(r["unlocked_levels"], 1);
  EXPECT_EQ(r["scene"], "AllLevels");
  EXPECT_EQ(r["frames"], 500);
}

struct SteerCase {
  const char* script;
  double minYaw, maxYaw;
};

TEST(HeadlessLevel, ScriptSteeringHoldsTheOnScreenButtons) {
  const SteerCase cases[] = {
      // Level 1's tutorial holds the game on its first prompt, from 1 s until it is tapped.
      {"0 gear 0\n1.5 tap\n2 steer right\n5 steer release\n", 20.0, 180.0},
      {"0 gear 0\n1.5 tap\n2 steer left\n5 steer release\n", 180.0, 340.0},
      {"0 gear 0\n1.5 tap\n2 steer left\n2.5 steer right\n5 steer release\n", 0.0, 180.0},
  };
  for (const SteerCase& c : cases) {
    GameProcess game;
    const GameRun run = game.run({"--headless", "--level", "1", "--seconds", "6", "--script",
                                  game.writeScript(c.script).string(), "--report", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const double yaw = run.report["boat"]["yaw"].get<double>();
    EXPECT_GT(yaw, c.minYaw) << c.script;
    EXPECT_LT(yaw, c.maxYaw) << c.script;
  }
}

double boatZ(const GameRun& run) {
  return run.report["boat"]["z"].get<double>();
}

TEST(HeadlessLevel, BackKeyPausesTheLevelAndTheResumeButtonGoesOn) {
  GameProcess game;
  auto script = [&](const char* text) { return game.writeScript(text).string(); };
  const GameRun paused = game.run({"--headless", "--level", "2", "--seconds", "6", "--script",
                                   script("0 gear 0\n2 key back\n"), "--report", "json"});
  // The pause takes hold in the frame that starts at 2 s; that frame still moves the boat.
  const GameRun until = game.run({"--headless", "--level", "2", "--seconds", "2.02", "--script",
                                  script("0 gear 0\n"), "--report", "json"});
  const GameRun resumed =
      game.run({"--headless", "--level", "2", "--seconds", "6", "--script",
                script("0 gear 0\n2 key back\n4 press ResumeButton\n"), "--report", "json"});
  ASSERT_EQ(paused.exitCode, 0) << paused.err;
  EXPECT_NEAR(boatZ(paused), boatZ(until), 1e-4);
  EXPECT_GT(boatZ(resumed), boatZ(paused) + 10.0);
}

// A finger held on top of the lever gives full ahead until it lifts, then the lever springs
// back to stop.
TEST(HeadlessLevel, ADragHoldsTheLeverWhereTheFingerIs) {
  GameProcess game;
  auto script = [&](const char* text) { return game.writeScript(text).string(); };
  const GameRun dragged = game.run({"--headless", "--level", "2", "--seconds", "8", "--script",
                                    script("0 drag 1160 405 1160 405 5\n"), "--report", "json"});
  const GameRun geared = game.run({"--headless", "--level", "2", "--seconds", "8", "--script",
                                   script("0 gear 0\n5 gear 2\n"), "--report", "json"});
  ASSERT_EQ(dragged.exitCode, 0) << dragged.err;
  EXPECT_GT(boatZ(geared), kSpawnZ + 20.0);
  EXPECT_NEAR(boatZ(dragged), boatZ(geared), 1e-3);
}

}  // namespace
