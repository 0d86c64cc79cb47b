// Path tweens: through every waypoint with equal time per section, facing the way ahead.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/tween_facade.h"
#include "tween_fixture.h"

using platform::Ease;
using platform::Tween;
using platform::Vector3;

namespace {

using PathTween = tween_testing::TweenWorld;

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(PathTween, PassesEveryWaypointOnACurveWithEqualTimePerSection) {
  auto& ship = object("AI_SHIP");
  const std::vector<Vector3> route{{0, 0, 0}, {10, 0, 0}, {10, 0, 30}, {0, 0, 30}};
  int done = 0;
  Tween::movePath(ship, route, 3.0f).setEase(Ease::Linear).setOnComplete([&] { ++done; });
  run(0.5f);
  // Half way through the first section the curve bows away from the straight line.
  EXPECT_LT(ship.transform().position().z, -0.1f);
  for (std::size_t k = 1; k < route.size(); ++k) {
    run(k == 1 ? 0.5f : 1.0f);
    expectNear(ship.transform().position(), route[k]);
  }
  EXPECT_EQ(done, 1);
}

TEST_F(PathTween, FacesAPointAheadAndTurnsWhenPlayedBack) {
  auto& ship = object("AI_SHIP");
  ship.transform().setPosition({50.0f, 0.0f, 50.0f});
  const std::vector<Vector3> route{{0, 0, 0}, {20, 0, 0}, {40, 0, 0}};
  auto handle = Tween::movePath(ship, route, 2.0f)
                    .setEase(Ease::Linear)
                    .setOrientToPath(0.05f)
                    .setLoopPingPong(1);
  world.step(tween_testing::kFrame);
  expectNear(ship.transform().forward(), {1, 0, 0});
  run(1.96f);
  expectNear(ship.transform().position(), {39.6f, 0, 0});
  expectNear(ship.transform().forward(), {1, 0, 0});
  run(0.5f);
  expectNear(ship.transform().forward(), {-1, 0, 0});
  run(1.52f);
  // Back at the start there is nothing ahead: the last look direction is kept.
  expectNear(ship.transform().position(), {0, 0, 0});
  expectNear(ship.transform().forward(), {-1, 0, 0});
  EXPECT_FALSE(handle.isRunning());
}

TEST_F(PathTween, ShortRoutesAndOrientationOfOtherTweens) {
  auto& buoy = object("buoy");
  Tween::movePath(buoy, {{3, 0, 4}}, 1.0f);
  run(0.02f);
  expectNear(buoy.transform().position(), {3, 0, 4});
  EXPECT_FALSE(Tween::movePath(buoy, {}, 1.0f).isRunning());
  // Asking a plain move to face its path changes nothing.
  Tween::moveTo(buoy, {3, 0, 10}, 1.0f).setOrientToPath();
  run(1.0f);
  EXPECT_TRUE(std::abs(glm::dot(buoy.transform().rotation(), platform::Quaternion{1, 0, 0, 0})) >
              0.9999f);
}
