// A direct level start hands the level over as the skipped level selection would have.
#include <gtest/gtest.h>

#include <variant>

#include "../level/test_level.h"
#include "app/level_start.h"
#include "level/GameManager.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/scene_catalog.h"
#include "state/StaticVariables.h"

namespace {

using platform::PlayerPrefs;

TEST(LevelStart, AFirstWinAfterADirectStartOnAFreshInstallUnlocksTheNextLevel) {
  const auto loaded = scenes::loadGameData(SATSFERRY_GAME_DATA_DIR);
  ASSERT_TRUE(std::holds_alternative<scenes::GameData>(loaded));
  platform::MemorySettingsStore settings;
  PlayerPrefs::install(settings);
  app::LaunchOptions options;
  options.level = 1;
  options.ship = 4;
  app::startInLevel(options);
  EXPECT_EQ(state::StaticVariables::my_levelSelected, 1);
  EXPECT_EQ(state::StaticVariables::my_shipSelected, 4);
  EXPECT_EQ(PlayerPrefs::GetInt(state::StaticVariables::prefs_Lvls), 1);
  {
    scenes::registerScenes(std::get<scenes::GameData>(loaded));
    platform::World world;
    platform::PhysicsWorld physics(world);
    world.openScene(scenes::kAllLevelsScene);
    world.step(0.02f);
    ASSERT_NE(testLevel().gameManager.get(), nullptr);
    testLevel().gameManager.get()->LevelWin();
    EXPECT_EQ(PlayerPrefs::GetInt(state::StaticVariables::prefs_Lvls), 2);
  }
  PlayerPrefs::uninstall();
}

TEST(LevelStart, KeepsTheUnlockedCountOfAnEarlierRun) {
  platform::MemorySettingsStore settings;
  PlayerPrefs::install(settings);
  PlayerPrefs::SetInt(state::StaticVariables::prefs_Lvls, 7);
  app::LaunchOptions options;
  options.level = 3;
  app::startInLevel(options);
  EXPECT_EQ(PlayerPrefs::GetInt(state::StaticVariables::prefs_Lvls), 7);
  EXPECT_EQ(state::StaticVariables::my_shipSelected, 1);
  PlayerPrefs::uninstall();
}

}  // namespace
