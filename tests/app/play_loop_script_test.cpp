// The shipped play-loop script run by the game binary on a fresh data folder: the scenes it
// passes through, and the coins and unlocked levels of its won level; and the menu's exit dialog
// ending the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_process.h"

namespace {

TEST(PlayLoopScript, GoesFromTheStartSceneThroughAWonLevelBackToShipSelection) {
  app_test::GameProcess game;
  const auto run = game.run({"--headless", "--script",
                             std::string(SATSFERRY_GAME_DATA_DIR) + "/scripts/play_loop.txt",
                             "--seconds", "200", "--report", "json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(run.report.is_object()) << run.out;
  const std::vector<std::string> expected{"Start",   "MenuScene", "Loading", "ShipSelect",
                                          "Loading", "MenuScene", "Loading", "AllLevels",
                                          "Loading", "ShipSelect"};
  EXPECT_EQ(run.report["scenes"].get<std::vector<std::string>>(), expected) << run.err;
  // The first boat is free; the win pays 1000 coins onto the 100 a new player has.
  EXPECT_EQ(run.report["coins"], 1100);
  EXPECT_EQ(run.report["unlocked_levels"], 2);
  EXPECT_EQ(run.report["total_score"], 1500);
}

TEST(PlayLoopScript, YesInTheExitDialogEndsTheGameAtOnce) {
  app_test::GameProcess game;
  const auto script = game.writeScript(
      "0 wait-scene MenuScene\n"
      "3 press DailyCloseButton\n"
      "3.5 press ExitButton\n"
      "4 press ExitYesButton\n");
  const auto run =
      game.run({"--headless", "--script", script.string(), "--seconds", "60", "--report", "json"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(run.report.is_object()) << run.out;
  EXPECT_EQ(run.report["scene"], "MenuScene");
  // The start scene's 5 s and the script's 4 s, then one frame more.
  EXPECT_LT(run.report["sim_seconds"].get<double>(), 10.0);
}

}  // namespace
