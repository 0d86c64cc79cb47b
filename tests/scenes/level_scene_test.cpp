// The level scene holds, for every level and boat, the objects its controllers look up.
#include <gtest/gtest.h>

#include <string>

#include "level/GameShip.h"
#include "level/ShipController.h"
#include "platform/ui/controls.h"
#include "running_level.h"
#include "scenes/data/boat_data.h"

namespace {

using scenes_test::RunningLevel;
using scenes_test::shippedData;

// Objects the scene built with `tag`, shown or hidden: controllers hide some parts at start.
std::size_t tagged(RunningLevel& level, const char* tag) {
  std::size_t count = 0;
  for (const auto& object : level.world().objects()) {
    if (!object->isDestroyed() && object->tag() == tag) ++count;
  }
  return count;
}

bool built(RunningLevel& level, const std::string& name) {
  for (const auto& object : level.world().objects()) {
    if (!object->isDestroyed() && object->name() == name) return true;
  }
  return false;
}

TEST(AllLevelsScene, EveryLevelIsBuiltWholeWithRingsEnoughForItsStarGoal) {
  for (const auto& data : shippedData().levels) {
    SCOPED_TRACE("level " + std::to_string(data.number));
    RunningLevel level(data.number, 1);
    level.run(1);
    EXPECT_EQ(testLevel().PresentLevel, data.number);
    EXPECT_GE(data.rings.size(), static_cast<std::size_t>(testLevel().targetRing));
    EXPECT_EQ(tagged(level, "Ring"), data.rings.size());
    EXPECT_EQ(tagged(level, "AI_SHIP"), data.aiShips.size() + data.shuttles.size());
    // Four outer walls and every land block get a strip of their own.
    EXPECT_EQ(tagged(level, "Border"), 4 + data.land.size() + data.borders.size());
    EXPECT_EQ(tagged(level, "Passenger"), data.pickup.passengers.size());
    EXPECT_EQ(tagged(level, "DropChar"), data.drop.passengers.size());
    EXPECT_EQ(tagged(level, "Path"), data.guidePath.size());
    EXPECT_EQ(tagged(level, "Wp1"), data.shuttles.size());
    EXPECT_EQ(tagged(level, "Wp2"), data.shuttles.size());
    for (const char* single : {"Vehicle", "PICKUP", "DROP", "Target", "PickInPos", "DropPos"}) {
      EXPECT_EQ(tagged(level, single), 1u) << single;
    }
    for (std::size_t i = 0; i < data.guidePath.size(); ++i) {
      EXPECT_TRUE(built(level, "Path" + std::to_string(i + 1))) << "segment " << i + 1;
    }
    for (const char* name : {"PickupArea", "DropArea", "Level"}) {
      EXPECT_TRUE(built(level, name)) << name;
    }
    const platform::Transform& boat = level.boat().transform();
    EXPECT_EQ(boat.position(), platform::Vector3(630.9f, 124.0f, 143.0f));
    EXPECT_NEAR(boat.eulerAngles().y, 0.0f, 1e-3f);
  }
}

TEST(AllLevelsScene, EveryBoatCarriesItsSensorsAnchorsDoorAndFigures) {
  for (const auto& data : shippedData().boats) {
    SCOPED_TRACE(data.name);
    RunningLevel level(1, data.number);
    level.run(1);
    platform::GameObject& boat = level.boat();
    EXPECT_EQ(boat.name(), data.name);
    const auto* stats = boat.getComponent<level::GameShip>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->maxMovementSpeed, data.maxMovementSpeed);
    EXPECT_EQ(stats->maxTurningSpeed, data.maxTurningSpeed);
    const auto* drive = boat.getComponent<level::ShipController>();
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->raycastPoints.size(), data.groundProbes.size());
    for (const char* part : {"ShipFront", "ShipBack", "Bobble", "Driver", "DoorSetup", "DoorScale",
                             "BowBorderSensor", "SternBorderSensor", "Trail", "Arrow"}) {
      EXPECT_NE(boat.transform().findDeep(part), nullptr) << part;
    }
    for (std::string_view anchor : scenes::kCameraAnchors) {
      EXPECT_NE(boat.transform().findDeep(anchor), nullptr) << anchor;
    }
    EXPECT_EQ(boat.transform().findDeep("DoorSetup")->gameObject().tag(), "Door");
    EXPECT_FALSE(boat.transform().findDeep("DoorScale")->gameObject().activeSelf());
    EXPECT_EQ(tagged(level, "BoatChar"), data.seats.size());
  }
}

TEST(AllLevelsScene, OpensWithTheControlsAndTaskShownAndTheLeverAtStop) {
  RunningLevel level(2, 1);
  level.run(1);
  level::GameManager& manager = level.manager();
  EXPECT_TRUE(manager.Controls_UI->activeInHierarchy());
  EXPECT_TRUE(manager.TaskDisplay_UI->activeInHierarchy());
  for (const auto* page : {&manager.LevelFail_UI, &manager.LevelComplete_UI, &manager.Pause_UI,
                           &manager.WatchVideoPage, &manager.SharePopUp, &manager.FBSharePopup}) {
    EXPECT_FALSE((*page)->activeInHierarchy()) << (*page)->name();
  }
  EXPECT_EQ(manager.TaskTest->text, "TASK:Collect 3 Stars");
  EXPECT_EQ(manager.TargetText->text, "Stars: 0/3");
  const auto* lever = level.world().findWithTag("GearBox")->getComponent<platform::Slider>();
  ASSERT_NE(lever, nullptr);
  EXPECT_TRUE(lever->wholeNumbers);
  EXPECT_EQ(lever->value(), 2.0f);
  for (const char* sound : {"Play_BGS", "LF_BGS", "LC_BGS", "Accel_BGS"}) {
    EXPECT_NE(level.object(sound).getComponent<platform::AudioSource>(), nullptr) << sound;
  }
  EXPECT_TRUE(manager.Play_BGS->isPlaying());
}

}  // namespace
