// Docking at the piers: sensors, the boarding and leaving sequences, passengers and fades.
#include <gtest/gtest.h>

#include "ferry_scene.h"

using level_test::FerryScene;
using level_test::kAreaLength;
using level_test::kDropZ;
using level_test::kPickupZ;

namespace {

// A level past its set-up, with the controls handed to the player.
struct DrivingFerry : FerryScene {
  explicit DrivingFerry(int passengers = 3, int leavingFigures = 2)
      : FerryScene(1, passengers, leavingFigures) {
    step();
    manager->MyCarGui_Come();
  }
  void collectAllStars() {
    for (int i = 0; i < testLevel().targetRing; ++i) manager->CheckLevelComplete();
  }
  bool bobbing() { return door("Bobble").getComponent<level::ShipBobble>()->enabled(); }
  bool areaOn(platform::GameObject& area) {
    return area.getComponent<platform::BoxCollider>()->enabled();
  }
};

float distance(const platform::GameObject& a, const platform::GameObject& b) {
  return glm::distance(a.transform().position(), b.transform().position());
}

TEST(PickupDocking, OnlyTheBowInsideWaitsAndTheSternsEntryStartsTheBoardingAndHidesTheArea) {
  DrivingFerry level;
  platform::GameObject& frame =
      platform::GameObject::create("DockMark", &level.pickupArea->transform());
  // The bow sensor reaches into the area; the stern stays out.
  level.moveBoatTo(kPickupZ - 0.5f * kAreaLength - 2.0f);
  level.step();
  EXPECT_FALSE(level.frozen());
  EXPECT_TRUE(level.steeringShown());
  EXPECT_FALSE(testLevel().ClimbUP);
  EXPECT_TRUE(frame.activeInHierarchy());

  level.moveBoatTo(kPickupZ);
  EXPECT_TRUE(level.frozen());
  EXPECT_FALSE(level.bobbing());
  EXPECT_FALSE(level.steeringShown());
  EXPECT_TRUE(testLevel().ClimbUP);
  EXPECT_FALSE(level.areaOn(*level.pickupArea));
  // The frame on the water goes with the area.
  EXPECT_FALSE(frame.activeInHierarchy());
}

TEST(PickupDocking, BoardingRunsOnItsTimesReleasesTheBoatWithAFullClockAndHappensOnce) {
  struct Moment {
    float seconds;  // after the docking
    bool frozen, doorPanel, throttleLocked, steering;
  };
  const Moment moments[] = {
      {0.96f, true, false, false, false}, {1.04f, true, true, true, false},
      {6.46f, true, true, true, false},   {6.54f, false, false, true, false},
      {7.26f, false, false, true, false}, {7.34f, false, false, false, true},
  };
  DrivingFerry level;
  level.dockAt(kPickupZ);
  for (const Moment& m : moments) {
    level.runUntil(m.seconds);
    EXPECT_EQ(level.frozen(), m.frozen) << m.seconds;
    EXPECT_EQ(level.shown(&level.door("DoorScale")), m.doorPanel) << m.seconds;
    EXPECT_EQ(testLevel().shallowWater, m.throttleLocked) << m.seconds;
    EXPECT_EQ(level.steeringShown(), m.steering) << m.seconds;
  }
  EXPECT_EQ(testLevel().camviewvalue, 4);
  EXPECT_TRUE(level.bobbing());
  EXPECT_TRUE(testLevel().Is_GameStart);
  EXPECT_GT(testLevel().guiTime, level::TimeManager::LevelClock(1) - 1.0f);
  // The frame slides back and folds away after the release.
  level.runUntil(8.8f);
  EXPECT_EQ(level.door("DoorSetup").transform().localScale().y, 0.0f);
  EXPECT_NEAR(level.door("DoorSetup").transform().localPosition().z, -11.96f, 1e-4f);

  // Leaving and coming back finds the area switched off.
  level.moveBoatTo(kPickupZ - 60.0f);
  level.moveBoatTo(kPickupZ);
  level.step();
  EXPECT_FALSE(level.frozen());
  EXPECT_FALSE(testLevel().ClimbUP);
}

TEST(Boarding, ThreePassengersSetOffHalfASecondApartAndEachArrivalFadesFromBlack) {
  DrivingFerry level(3);
  const auto start = [&] {
    std::vector<platform::Vector3> at;
    for (auto* p : level.passengers) at.push_back(p->transform().position());
    return at;
  }();
  level.dockAt(kPickupZ);
  for (int i = 0; i < 3; ++i) {
    // The door opens 1 s after the docking.
    const float setOff = 1.0f + 0.5f * static_cast<float>(i);
    level.runUntil(setOff - 0.04f);
    EXPECT_EQ(level.passengers[i]->transform().position(), start[i]) << i;
    level.runUntil(setOff + 0.1f);
    EXPECT_NE(level.passengers[i]->transform().position(), start[i]) << i;
  }
  EXPECT_EQ(level.passengers[0]->transform().parent(), &level.boat().transform());

  for (int i = 0; i < 3; ++i) {
    const float arrival = 7.75f + 0.5f * static_cast<float>(i);
    level.runUntil(arrival - 0.04f);
    EXPECT_GT(distance(*level.passengers[i], *level.pickInPos), 0.01f) << i;
    EXPECT_NEAR(level.fade->getComponent<platform::Image>()->color.a, 0.0f, 0.02f) << i;
    level.runUntil(arrival + 0.06f);
    EXPECT_LT(distance(*level.passengers[i], *level.pickInPos), 1e-3f) << i;
    EXPECT_TRUE(level.shown(level.fade)) << i;
    EXPECT_GT(level.fade->getComponent<platform::Image>()->color.a, 0.3f) << i;
    // The first arrival swaps the walking figures for the seated ones.
    EXPECT_FALSE(level.shown(level.passengers[i])) << i;
    EXPECT_TRUE(level.shown(&level.door("Seated_1"))) << i;
  }
}

TEST(DropDocking, WithAllStarsPassengersLeaveAndTheLevelIsWonFiveSecondsLater) {
  struct Case {
    int passengers, leavingFigures, shownFigures;
  };
  for (const Case c : {Case{3, 2, 2}, Case{1, 2, 1}}) {
    DrivingFerry level(c.passengers, c.leavingFigures);
    level.collectAllStars();
    level.dockAt(kDropZ);
    EXPECT_TRUE(level.frozen());
    EXPECT_TRUE(testLevel().shallowWater);
    EXPECT_FALSE(level.steeringShown());
    EXPECT_TRUE(state::StaticVariables::sv_levelComplete);
    EXPECT_TRUE(level.sounds[2]->isPlaying());  // Park_BGS

    level.runUntil(1.04f);
    int shown = 0;
    for (auto* figure : level.leaving) shown += level.shown(figure) ? 1 : 0;
    EXPECT_EQ(shown, c.shownFigures) << c.passengers;
    const platform::Vector3 second = level.leaving[1]->transform().position();
    // Leaving figures set off 0.75 s after the door opens, then half a second apart.
    level.runUntil(2.2f);
    EXPECT_EQ(level.leaving[1]->transform().position(), second);
    level.runUntil(2.3f);
    EXPECT_NE(level.leaving[1]->transform().position(), second);

    level.runUntil(4.96f);
    EXPECT_FALSE(level.shown(level.manager->LevelComplete_UI));
    level.runUntil(5.04f);
    EXPECT_TRUE(level.shown(level.manager->LevelComplete_UI));
    EXPECT_TRUE(level.frozen());
    EXPECT_EQ(level.stored("IngameCash"), 1100);
    level.runUntil(7.4f);
    EXPECT_FALSE(level.frozen());
    EXPECT_FALSE(testLevel().shallowWater);
    EXPECT_EQ(testLevel().guiTime, level::TimeManager::LevelClock(1));
    // The release shows the controls behind the complete page; the clock stays stopped.
    level.runUntil(9.0f);
    EXPECT_EQ(testLevel().guiTime, level::TimeManager::LevelClock(1));
  }
}

TEST(DropDocking, WithoutAllStarsTheLevelFailsAndADockingAfterTheContinueIsCheckedAgain) {
  DrivingFerry level;
  level.store.setInt("a", 1);
  level.dockAt(kDropZ);
  EXPECT_TRUE(state::StaticVariables::sv_levelFailed);
  EXPECT_FALSE(state::StaticVariables::sv_levelComplete);
  EXPECT_TRUE(level.shown(level.manager->WatchVideoPage));
  EXPECT_TRUE(level.frozen());
  EXPECT_TRUE(level.areaOn(*level.dropArea));

  level.manager->ResetShip();
  level.step();
  EXPECT_FALSE(level.frozen());
  level.collectAllStars();
  level.dockAt(kDropZ);
  EXPECT_TRUE(state::StaticVariables::sv_levelComplete);
  level.runUntil(5.04f);
  EXPECT_TRUE(level.shown(level.manager->LevelComplete_UI));
  EXPECT_EQ(level.stored("a"), 2);
}

}  // namespace
