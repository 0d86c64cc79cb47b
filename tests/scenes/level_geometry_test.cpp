// What the boat meets on the water: rings it can fly through, docks it fits, borders and land.
#include <gtest/gtest.h>

#include <string>

#include "level/ShipController.h"
#include "platform/ui/controls.h"
#include "running_level.h"

namespace {

using scenes_test::RunningLevel;
using scenes_test::shippedData;
using scenes_test::TriggerLog;

constexpr int kSmallestBoat = 1;
constexpr int kLargestBoat = 10;
constexpr float kWaterline = 124.0f;

// Rings hang at the height the smallest hull passes through; a boat starting at the spawn point
// meets no border.
TEST(LevelGeometry, TheBoatStartsInOpenWaterAndMeetsEveryRingOnTheWater) {
  for (const auto& data : shippedData().levels) {
    SCOPED_TRACE("level " + std::to_string(data.number));
    RunningLevel level(data.number, kSmallestBoat);
    auto& log = level.boat().addComponent<TriggerLog>();
    level.run(2);
    EXPECT_FALSE(log.sawTag("Border"));
    EXPECT_FALSE(testLevel().shallowWater);
    for (std::size_t i = 0; i < data.rings.size(); ++i) {
      const auto& ring = data.rings[i];
      log.clear();
      level.placeBoat({ring.position.x, kWaterline, ring.position.z}, ring.yaw);
      level.run(1);
      EXPECT_TRUE(log.sawName("Ring_" + std::to_string(i + 1))) << "ring " << i + 1;
      level.placeBoat({630.9f, kWaterline, 143.0f}, 0.0f);
      level.run(1);
    }
  }
}

// Docking needs both sensors of the longest boat inside the area, and no border strip there.
TEST(LevelGeometry, TheLongestBoatFitsBothDocksClearOfBorders) {
  for (const auto& data : shippedData().levels) {
    SCOPED_TRACE("level " + std::to_string(data.number));
    RunningLevel level(data.number, kLargestBoat);
    level.run(1);
    auto& boatLog = level.boat().addComponent<TriggerLog>();
    for (const auto* dock : {&data.pickup.dock, &data.drop.dock}) {
      const char* area = dock == &data.pickup.dock ? "PickupArea" : "DropArea";
      auto& areaLog = level.object(area).addComponent<TriggerLog>();
      boatLog.clear();
      level.placeBoat({dock->center.x, kWaterline, dock->center.z}, dock->yaw);
      level.run(1);
      EXPECT_TRUE(areaLog.sawName("ShipFront")) << area;
      EXPECT_TRUE(areaLog.sawName("ShipBack")) << area;
      EXPECT_FALSE(boatLog.sawTag("Border")) << area;
      EXPECT_FALSE(boatLog.sawTag("AI_SHIP")) << area;
      level.placeBoat({630.9f, kWaterline, 143.0f}, 0.0f);
      level.run(1);
    }
  }
}

TEST(LevelGeometry, ABorderStripStopsTheBoatBeforeItReachesTheLand) {
  RunningLevel level(20, kLargestBoat);
  level.run(1);
  level.world().findWithTag("GearBox")->getComponent<platform::Slider>()->setValue(0.0f);
  level.run(750);
  const float bow =
      level.boat().transform().position().z + 0.5f * shippedData().boats.back().hullSize.z;
  const auto& breakwater = shippedData().levels[19].land.front().box;
  EXPECT_TRUE(testLevel().shallowWater);
  EXPECT_NEAR(testLevel().mSpeed, 0.0f, 1e-3f);
  EXPECT_LT(bow, breakwater.center.z - 0.5f * breakwater.size.z) << "the bow ran onto the land";
}

TEST(LevelGeometry, GroundProbesLockTheThrottleOverLand) {
  RunningLevel level(3, kSmallestBoat);
  level.run(1);
  const auto& island = shippedData().levels[2].land.back();
  ASSERT_EQ(island.kind, "island");
  level.placeBoat({island.box.center.x, kWaterline, island.box.center.z}, 0.0f);
  level.run(2);
  EXPECT_TRUE(testLevel().shallowWater);
}

}  // namespace
