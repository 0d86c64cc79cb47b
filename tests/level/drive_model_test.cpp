// The drive model: settling figures by lever and steering, the throttle lock, borders, freezing.
#include <gtest/gtest.h>

#include <cmath>

#include "level/BackBorderCheck.h"
#include "level/FrontBorderCheck.h"
#include "level_scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

using level_test::LevelScene;

namespace {

constexpr int kFullAhead = 0;
constexpr int kSlowAhead = 1;
constexpr int kStop = 2;
constexpr int kReverse = 3;

// Degrees the boat's bow has swung to the right of +Z.
float headingDegrees(const platform::GameObject& boat) {
  const platform::Vector3 forward = boat.transform().forward();
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// A level in which the boat has been handed to the player.
struct DrivingLevel : LevelScene {
  DrivingLevel() {
    frames(1);
    manager->MyCarGui_Come();
  }
  void hold(int gear, float steer, float seconds) {
    lever->setValue(static_cast<float>(gear));
    manager->SteerValue1 = steer;
    runFor(seconds);
  }
};

TEST(DriveModel, SettlesAtTheFiguresOfEachLeverAndSteeringPosition) {
  struct Case {
    int gear;
    float steer;
    float speed;
    float steering;
  };
  const Case cases[] = {
      {kFullAhead, 0.0f, 1.0f, 0.0f},        // held at the limit, not 1.2
      {kSlowAhead, 0.0f, 0.6f, 0.0f},        //
      {kFullAhead, 1.5f, 0.535f, 0.621f},    // steering hard slows the boat
      {kStop, 1.5f, 0.0f, 0.3f},             // turning in place
      {kReverse, 1.5f, -1.0f, -0.3f},        // astern the turn reverses
      {kFullAhead, -1.5f, 0.535f, -0.621f},  //
  };
  for (const auto& c : cases) {
    DrivingLevel level;
    level.hold(c.gear, c.steer, 30.0f);
    EXPECT_NEAR(testLevel().mSpeed, c.speed, 1e-3) << c.gear << " " << c.steer;
    EXPECT_NEAR(level.drive().steering(), c.steering, 1e-3) << c.gear << " " << c.steer;
  }
}

TEST(DriveModel, MovesAlongItsHeadingAtSpeedTimesTopSpeedAndTurnsRightForPositiveSteering) {
  DrivingLevel level;
  level.hold(kFullAhead, 0.0f, 30.0f);
  const platform::Vector3 before = level.boat().transform().position();
  level.frames(1);
  const platform::Vector3 moved = level.boat().transform().position() - before;
  EXPECT_NEAR(moved.z, 1000.0f * level_test::kFrame, 1e-2);
  EXPECT_NEAR(moved.x, 0.0f, 1e-4);

  level.hold(kFullAhead, 1.5f, 0.5f);
  EXPECT_GT(headingDegrees(level.boat()), 0.0f);
  // Each frame yaws by frame time x smoothed steering x turn rate.
  const float heading = headingDegrees(level.boat());
  level.frames(1);
  EXPECT_NEAR(headingDegrees(level.boat()) - heading,
              level_test::kFrame * level.drive().steering() * level_test::kBoatTurnRate, 1e-3);
}

TEST(DriveModel, ReleasingTheLeverLetsTheSpeedDecayTowardRest) {
  DrivingLevel level;
  level.hold(kFullAhead, 0.0f, 10.0f);
  ASSERT_NEAR(testLevel().mSpeed, 1.0f, 1e-3);
  level.hold(kStop, 0.0f, 3.0f);
  const float afterThree = testLevel().mSpeed;
  EXPECT_LT(afterThree, 0.5f);
  EXPECT_GT(afterThree, 0.0f);
  level.runFor(20.0f);
  EXPECT_NEAR(testLevel().mSpeed, 0.0f, 1e-3);
}

TEST(DriveModel, ThrottleLockBrakesToAHaltButStillTurnsAtTheLowSpeedFactor) {
  DrivingLevel level;
  level.hold(kFullAhead, 0.0f, 10.0f);
  testLevel().shallowWater = true;
  level.frames(1);
  const float afterOneFrame = testLevel().mSpeed;
  // Braking follows a zero target at rate 3.
  EXPECT_NEAR(afterOneFrame, 1.0f - 3.0f * level_test::kFrame, 1e-3);
  level.hold(kFullAhead, 1.5f, 30.0f);
  EXPECT_NEAR(testLevel().mSpeed, 0.0f, 1e-4);
  EXPECT_NEAR(level.drive().mInput.y, 0.0f, 1e-6);
  EXPECT_NEAR(level.drive().steering(), 0.3f, 1e-3);
  EXPECT_TRUE(testLevel().shallowWater) << "the model never clears the lock";
}

TEST(DriveModel, SternInABorderStopsTheBoatDeadAndBlocksReverseUntilItLeaves) {
  DrivingLevel level;
  platform::GameObject& border = platform::GameObject::create("Wall");
  border.setTag("Border");
  level::BackBorderCheck& stern = level.boat().addComponent<level::BackBorderCheck>(level.state());
  level.hold(kReverse, 0.0f, 5.0f);
  ASSERT_LT(testLevel().mSpeed, -0.9f);

  stern.OnTriggerEnter(border);
  EXPECT_EQ(testLevel().mSpeed, 0.0f);
  const platform::Vector3 stopped = level.boat().transform().position();
  level.runFor(2.0f);
  EXPECT_EQ(testLevel().mSpeed, 0.0f);
  EXPECT_NE(level.drive().mInput.y, -1.0f);
  EXPECT_EQ(level.boat().transform().position(), stopped);

  // The bow leaving another border frees the throttle, but reverse stays blocked at the stern.
  testLevel().shallowWater = false;
  level.runFor(1.0f);
  EXPECT_EQ(testLevel().mSpeed, 0.0f);
  EXPECT_NE(level.drive().mInput.y, -1.0f);

  stern.OnTriggerExit(border);
  EXPECT_FALSE(testLevel().shallowWater);
  level.runFor(1.0f);
  EXPECT_LT(testLevel().mSpeed, -0.1f);
}

TEST(DriveModel, BorderSensorsReactOnlyToBorders) {
  DrivingLevel level;
  platform::GameObject& pier = platform::GameObject::create("Pier");
  platform::GameObject& border = platform::GameObject::create("Wall");
  border.setTag("Border");
  level::FrontBorderCheck& bow = level.boat().addComponent<level::FrontBorderCheck>(level.state());
  level::BackBorderCheck& stern = level.boat().addComponent<level::BackBorderCheck>(level.state());
  bow.OnTriggerEnter(pier);
  stern.OnTriggerEnter(pier);
  EXPECT_FALSE(testLevel().shallowWater);
  EXPECT_FALSE(testLevel().Is_Back);
  bow.OnTriggerEnter(border);
  stern.OnTriggerEnter(border);
  EXPECT_TRUE(testLevel().shallowWater);
  // Either sensor leaving frees the throttle, even with the other still inside.
  bow.OnTriggerExit(border);
  EXPECT_FALSE(testLevel().shallowWater);
  EXPECT_TRUE(testLevel().Is_Back);
}

TEST(DriveModel, NothingMovesOrTurnsWhileTheBodyIsKinematic) {
  DrivingLevel level;
  level.hold(kFullAhead, 1.5f, 5.0f);
  level.boat().getComponent<platform::Rigidbody>()->setIsKinematic(true);
  const platform::Vector3 position = level.boat().transform().position();
  const platform::Quaternion rotation = level.boat().transform().rotation();
  const float speed = testLevel().mSpeed;
  level.runFor(3.0f);
  EXPECT_EQ(level.boat().transform().position(), position);
  EXPECT_EQ(level.boat().transform().rotation(), rotation);
  EXPECT_EQ(testLevel().mSpeed, speed);
}

TEST(DriveModel, GroundProbeOverShallowsLocksTheThrottleOnlyOnItsMaskedLayers) {
  constexpr int kShallowsLayer = 9;
  constexpr int kOtherLayer = 10;
  for (const int groundLayer : {kShallowsLayer, kOtherLayer}) {
    DrivingLevel level;
    platform::PhysicsWorld physics(level.world);
    platform::GameObject& probe = platform::GameObject::create("Probe", &level.boat().transform());
    probe.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    level::ShipController& drive = level.drive();
    drive.raycastPoints = {platform::Ref<platform::GameObject>(probe)};
    drive.raycastMask = platform::Physics::layerBit(kShallowsLayer);
    platform::GameObject& ground = platform::GameObject::create("Sandbank");
    ground.setLayer(groundLayer);
    // Its top lies between the probe and the point 10 units above it.
    ground.transform().setPosition(level.boat().transform().position() +
                                   platform::Vector3{0.0f, -1.0f, 0.0f});
    ground.addComponent<platform::BoxCollider>().setSize({50.0f, 1.0f, 50.0f});
    level.hold(kFullAhead, 0.0f, 0.1f);
    EXPECT_EQ(testLevel().shallowWater, groundLayer == kShallowsLayer) << groundLayer;
  }
}

}  // namespace
