// The shipped boat and level files: the store's table, better boats for more coins, fair courses.
#include <gtest/gtest.h>

#include <cmath>

#include "level/TimeManager.h"
#include "running_level.h"

namespace {

using scenes_test::shippedData;

struct StoreEntry {
  const char* name;
  int price;
  int videos;
};

TEST(ShippedBoats, MatchTheStoreTableAndDearerOnesAreFasterAndTurnQuicker) {
  const StoreEntry table[] = {
      {"MOONLIGHTER", 0, 0},   {"GYPSEA", 3000, 5},     {"ANDIAMO", 5000, 7},
      {"MAYFLOWER", 10000, 9}, {"POTEMKIN", 20000, 15}, {"YAMATO", 35000, 20},
      {"MISAKA", 50000, 22},   {"HUNLEY", 60000, 25},   {"BEAGLE", 75000, 30},
      {"FAMAHA", 100000, 35},
  };
  const auto& boats = shippedData().boats;
  ASSERT_EQ(boats.size(), std::size(table));
  for (std::size_t i = 0; i < boats.size(); ++i) {
    EXPECT_EQ(boats[i].name, table[i].name);
    EXPECT_EQ(boats[i].price, table[i].price) << table[i].name;
    EXPECT_EQ(boats[i].videosToUnlock, table[i].videos) << table[i].name;
    EXPECT_TRUE(boats[i].controlledByInput) << table[i].name << " would not answer the buttons";
    if (i == 0) continue;
    EXPECT_GT(boats[i].maxMovementSpeed, boats[i - 1].maxMovementSpeed) << table[i].name;
    EXPECT_GT(boats[i].maxTurningSpeed, boats[i - 1].maxTurningSpeed) << table[i].name;
  }
}

float flatDistance(platform::Vector3 a, platform::Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// The clock starts once the passengers are aboard, so the course from the pickup dock through
// the rings to the drop dock is what must fit it; the slowest boat's full-ahead speed, cut by
// turns, has to cover it in well under the clock.
TEST(ShippedLevels, PickupIsCloseAndTheCourseFitsTheClockOfTheSlowestBoat) {
  const auto& data = shippedData();
  ASSERT_EQ(data.levels.size(), 20u);
  const float cruise = 0.6f * data.boats.front().maxMovementSpeed;
  const platform::Vector3 spawn{630.9f, 124.0f, 143.0f};
  for (const auto& level : data.levels) {
    EXPECT_LT(flatDistance(spawn, level.pickup.dock.center), 200.0f) << "level " << level.number;
    float course = 0.0f;
    platform::Vector3 at = level.pickup.dock.center;
    for (const auto& ring : level.rings) {
      course += flatDistance(at, ring.position);
      at = ring.position;
    }
    course += flatDistance(at, level.drop.dock.center);
    const float clock = static_cast<float>(level::TimeManager::LevelClock(level.number));
    EXPECT_LT(course / cruise, 0.7f * clock)
        << "level " << level.number << ": " << course << " units";
  }
}

}  // namespace
