// The boat's trigger dispatch: rings, AI ship contact and the drop zone.
#include <gtest/gtest.h>

#include "ferry_scene.h"

using level_test::FerryScene;
using level_test::kRingZ;
using level_test::onLane;

namespace {

struct DrivingFerry : FerryScene {
  DrivingFerry() {
    step();
    manager->MyCarGui_Come();
  }
  // A trigger volume of that tag across the lane at `z`.
  platform::GameObject& zone(const char* tag, float z) {
    platform::GameObject& object =
        level_test::box(tag, nullptr, onLane(z), {8.0f, 8.0f, 2.0f}, true);
    object.setTag(tag);
    return object;
  }
};

TEST(Rings, ARingCountsOnceEvenWhenTheBoatPassesTwiceAndGoesHalfASecondLater) {
  DrivingFerry level;
  const platform::Ref<platform::GameObject> ring = level.ring;
  level.moveBoatTo(kRingZ);
  level.mark();
  EXPECT_EQ(level.stored("CollectedRings"), 1);
  EXPECT_EQ(level.manager->TargetText->text, "Stars: 1/2");
  EXPECT_TRUE(ring->compareTag("Star"));
  EXPECT_EQ(testLevel().ShipPosi, onLane(kRingZ));
  EXPECT_TRUE(level.sounds[0]->isPlaying());  // Star_BGS
  EXPECT_NE(platform::GameObject::find("Yellow_Stars"), nullptr);

  level.moveBoatTo(kRingZ - 30.0f);
  level.moveBoatTo(kRingZ);
  EXPECT_EQ(level.stored("CollectedRings"), 1);
  EXPECT_FALSE(testLevel().AllStarsCollected);

  level.runUntil(0.46f);
  EXPECT_TRUE(ring);
  level.runUntil(0.54f);
  EXPECT_FALSE(ring);
  EXPECT_EQ(platform::GameObject::find("Yellow_Stars"), nullptr);
}

TEST(TriggerDispatch, TouchingAnAiShipFailsAtOnceWithoutTheCrashFlag) {
  DrivingFerry level;
  level.zone("AI_SHIP", kRingZ + 20.0f);
  level.moveBoatTo(kRingZ + 20.0f);
  EXPECT_TRUE(state::StaticVariables::sv_levelFailed);
  EXPECT_TRUE(level.shown(level.manager->WatchVideoPage));
  EXPECT_FALSE(testLevel().IsHit);
}

TEST(TriggerDispatch, TheDropZoneRunsTheDoorCycleAndRestartsTheClockWithoutAWin) {
  FerryScene level;
  level.step();
  // Boarded at the pickup pier first: the boat is released 7.3 s after docking.
  level.dockAt(level_test::kPickupZ);
  level.runUntil(7.5f);
  ASSERT_TRUE(level.steeringShown());
  level_test::box("DropDeck", nullptr, onLane(kRingZ + 20.0f), {8.0f, 8.0f, 2.0f}, true)
      .setTag("DROP");
  testLevel().guiTime = 10.0f;
  level.moveBoatTo(kRingZ + 20.0f);
  level.mark();
  level.runUntil(0.16f);
  EXPECT_FALSE(level.shown(&level.door("DoorScale")));
  level.runUntil(0.24f);
  EXPECT_TRUE(level.shown(&level.door("DoorScale")));
  // No leaving figure shows: the level is not complete.
  for (auto* figure : level.leaving) EXPECT_FALSE(level.shown(figure));
  level.runUntil(6.6f);
  EXPECT_FALSE(level.shown(&level.door("DoorScale")));
  EXPECT_GT(testLevel().guiTime, level::TimeManager::LevelClock(1) - 1.0f);
  EXPECT_FALSE(testLevel().shallowWater);
  EXPECT_FALSE(state::StaticVariables::sv_levelComplete);
  EXPECT_FALSE(level.shown(level.manager->LevelComplete_UI));
}

TEST(TriggerDispatch, TheDropZoneBeforeThePickupNeitherStopsTheBoatNorStartsTheClock) {
  FerryScene level;
  level.step();
  level_test::box("DropDeck", nullptr, onLane(kRingZ + 20.0f), {8.0f, 8.0f, 2.0f}, true)
      .setTag("DROP");
  int doorViews = 0;
  level.manager->onDoorView.addListener([&doorViews](bool) { ++doorViews; });
  level.moveBoatTo(kRingZ + 20.0f);
  level.mark();
  level.runUntil(7.5f);
  EXPECT_FALSE(level.shown(&level.door("DoorScale")));
  EXPECT_EQ(doorViews, 0);
  EXPECT_FALSE(testLevel().shallowWater);
  EXPECT_FALSE(testLevel().Is_DriveStart) << "the clock waits for the pickup";
}

}  // namespace
