// Guide path, guide arrow and the crash trigger, on the small ferry level.
#include <gtest/gtest.h>

#include "ferry_scene.h"
#include "level/ArrowLookAt.h"
#include "level/Trig_LC.h"

using level_test::FerryScene;
using level_test::kRingZ;
using level_test::onLane;

namespace {

TEST(GuidePath, SegmentsCountOnlyInOrder) {
  FerryScene level;
  std::vector<platform::GameObject*> segments;
  {
    platform::World::Batch batch(level.world);
    platform::GameObject& path = platform::GameObject::create("GuidePath");
    path.addComponent<level::PathGlowOn>(level.state());
    for (int i = 1; i <= 3; ++i) {
      platform::GameObject& segment =
          level_test::box("Path" + std::to_string(i), &path.transform(),
                          onLane(kRingZ + 30.0f * static_cast<float>(i)), {8.0f, 8.0f, 2.0f}, true);
      segment.setTag("Path");
      segments.push_back(&segment);
    }
  }
  level.step();
  EXPECT_TRUE(level.shown(segments[0]));
  EXPECT_FALSE(level.shown(segments[1]));
  EXPECT_FALSE(level.shown(segments[2]));

  level::Path_Follow& progress = *level.boat().getComponent<level::Path_Follow>();
  level.moveBoatTo(kRingZ + 30.0f);
  EXPECT_EQ(progress.PathNumber, 1.0f);
  EXPECT_TRUE(level.shown(segments[1]));

  // A later segment, even when it can be seen, does not count before the one after the count.
  segments[2]->setActive(true);
  level.moveBoatTo(kRingZ + 90.0f);
  EXPECT_EQ(progress.PathNumber, 1.0f);
  EXPECT_FALSE(segments[2]->isDestroyed());
  segments[2]->setActive(false);

  level.moveBoatTo(kRingZ + 60.0f);
  EXPECT_EQ(progress.PathNumber, 2.0f);
  EXPECT_EQ(progress.ToDestroy.get(), segments[1]);
  EXPECT_TRUE(level.shown(segments[2]));
}

TEST(GuideArrow, PointsAtTheRingUntilItIsGoneThenAtTheTargetAndThenKeepsItsHeading) {
  FerryScene level;
  platform::GameObject* target = nullptr;
  platform::GameObject* arrow = nullptr;
  {
    platform::World::Batch batch(level.world);
    target = &platform::GameObject::create("Target");
    target->setTag("Target");
    target->transform().setPosition(onLane(143.0f) + platform::Vector3{100.0f, 0.0f, 0.0f});
    arrow = &platform::GameObject::create("Arrow");
    arrow->transform().setPosition(onLane(143.0f));
    arrow->addComponent<level::ArrowLookAt>();
  }
  level.step();
  EXPECT_NEAR(glm::dot(arrow->transform().forward(), platform::kForward), 1.0f, 1e-4f);

  level.moveBoatTo(kRingZ);
  level.mark();
  level.runUntil(0.6f);
  EXPECT_NEAR(glm::dot(arrow->transform().forward(), platform::kRight), 1.0f, 1e-4f);

  platform::GameObject::destroy(*target);
  level.step();
  level.step();
  EXPECT_NEAR(glm::dot(arrow->transform().forward(), platform::kRight), 1.0f, 1e-4f);
}

// An AI ship with its crash trigger; left untagged so that the boat's own "AI_SHIP" contact
// does not mix in.
platform::GameObject& crashShip(float z, level::LevelState& state) {
  platform::GameObject& ship =
      level_test::box("AIShip", nullptr, onLane(z), {4.0f, 4.0f, 12.0f}, false);
  auto& body = ship.addComponent<platform::Rigidbody>();
  body.setUseGravity(false);
  body.setConstraints(platform::RigidbodyConstraints::FreezeAll);
  ship.addComponent<level::Trig_LC>(state);
  return ship;
}

TEST(CrashTrigger, RammingStopsTheBoatAndFailsFiveSecondsLaterButAfterAWinOnlySetsTheFlags) {
  for (const bool wonFirst : {false, true}) {
    FerryScene level;
    platform::GameObject* ship = nullptr;
    platform::GameObject* crate = nullptr;
    {
      platform::World::Batch batch(level.world);
      ship = &crashShip(kRingZ + 30.0f, level.state());
      crate = &level_test::box("Crate", nullptr, onLane(kRingZ + 60.0f), platform::Vector3{2.0f},
                               false);
      crate->addComponent<platform::Rigidbody>().setUseGravity(false);
    }
    level.step();
    level.manager->MyCarGui_Come();
    // Anything but the boat changes nothing.
    crate->transform().setPosition(onLane(kRingZ + 30.0f));
    level.step();
    EXPECT_FALSE(testLevel().IsHit);
    crate->setActive(false);

    if (wonFirst) level.manager->LevelWin();
    level.moveBoatTo(kRingZ + 30.0f);
    level.mark();
    EXPECT_TRUE(testLevel().IsHit) << wonFirst;
    EXPECT_TRUE(level.sounds[3]->isPlaying());  // Hit_BGS
    EXPECT_TRUE(level.swipe->islevelFial);
    EXPECT_FALSE(level.steeringShown());
    EXPECT_TRUE(ship->getComponent<platform::Rigidbody>()->isKinematic());
    EXPECT_EQ(testLevel().AI_Ship.get(), ship);
    EXPECT_FALSE(level.drive().enabled());
    EXPECT_TRUE(state::StaticVariables::sv_levelFailed);

    level.runUntil(4.96f);
    EXPECT_FALSE(level.shown(level.manager->WatchVideoPage)) << wonFirst;
    level.runUntil(5.04f);
    EXPECT_EQ(level.shown(level.manager->WatchVideoPage), !wonFirst) << wonFirst;
    EXPECT_EQ(level.shown(level.manager->LevelComplete_UI), wonFirst) << wonFirst;
  }
}

}  // namespace
