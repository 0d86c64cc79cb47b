// The driver's traffic forecast: a route ship is followed round its turn, a shuttle turns back at
// its trigger, instead of either running on in a straight line; a ship is met where it will be,
// and a shuttle lane's middle is kept clear.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/autopilot/traffic_watch.h"
#include "level/StraightVehicle.h"
#include "level/waypointscript.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween_path.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr float kFrame = 0.02f;

class Traffic {
 public:
  GameObject& ship(const std::string& name, Vector3 at, Vector3 size,
                   platform::Transform* parent = nullptr) {
    GameObject& hull = GameObject::create(name, parent);
    hull.transform().setPosition(at);
    hull.setTag("AI_SHIP");
    hull.addComponent<platform::BoxCollider>().setSize(size);
    return hull;
  }

  // Frames of game time, the watch taking a look after each, as the driver does.
  void runFor(float seconds) {
    const double end = world.time() + seconds;
    while (world.time() + 1e-4 < end) {
      world.step(kFrame);
      watch.observe(kFrame);
    }
  }

  // The gap left over the horizon to a boat lying still at `at`, along z.
  float gapAt(Vector3 at, float halfLength) const {
    return watch.clearance(at, {0.0f, 0.0f, 1.0f}, halfLength, 0.0f, 0.0f).gap;
  }

  platform::World world;
  platform::PhysicsWorld physics{world};
  app::TrafficWatch watch;
};

// A ship on a route through `corners`, run in `runSeconds`.
void routeShip(Traffic& traffic, const std::vector<Vector3>& corners, float runSeconds) {
  platform::World::Batch batch(traffic.world);
  GameObject& hull = traffic.ship("AIShip", corners[0], {4.0f, 3.0f, 12.0f});
  auto& route = hull.addComponent<level::waypointscript>();
  route.Patrolspeed = runSeconds;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    GameObject& node = GameObject::create("Waypoint_" + std::to_string(i));
    node.transform().setPosition(corners[i]);
    route.wayPoints.emplace_back(node);
  }
  route.Child = GameObject::create("Model", &hull.transform());
}

// A lane along +z: the shuttle sets out from z 20 toward z -20 and turns back on entering the
// "Wp2" trigger at z -12, then out again at "Wp1", z 12. The shuttle is pitched a quarter turn as
// it goes, so its box's y side lies along the lane.
void shuttleLane(Traffic& traffic, Vector3 size) {
  platform::World::Batch batch(traffic.world);
  GameObject& lane = GameObject::create("ShuttleLane");
  GameObject& start = GameObject::create("ShuttleStart", &lane.transform());
  start.transform().setLocalPosition({0.0f, 0.0f, 20.0f});
  GameObject& end = GameObject::create("ShuttleEnd", &lane.transform());
  end.transform().setLocalPosition({0.0f, 0.0f, -20.0f});
  for (const auto& [tag, z] : {std::pair{"Wp1", 12.0f}, std::pair{"Wp2", -12.0f}}) {
    GameObject& gate = GameObject::create(tag, &lane.transform());
    gate.setTag(tag);
    gate.transform().setLocalPosition({0.0f, 0.0f, z});
    auto& box = gate.addComponent<platform::BoxCollider>();
    box.setSize({10.0f, 8.0f, 1.0f});
    box.setIsTrigger(true);
  }
  GameObject& boat = traffic.ship("Shuttle", {0.0f, 0.0f, 20.0f}, size, &lane.transform());
  auto& glide = boat.addComponent<level::StraightVehicle>();
  glide.initialPosition = start;
  glide.finalPosition = end;
}

TEST(TrafficWatch, FollowsARouteShipRoundItsTurn) {
  Traffic traffic;
  const std::vector<Vector3> corners{
      {0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 100.0f}};
  constexpr float kRunSeconds = 20.0f;
  routeShip(traffic, corners, kRunSeconds);
  traffic.runFor(8.0f);
  const GameObject* hull = GameObject::find("AIShip");
  ASSERT_NE(hull, nullptr);
  // Three seconds on the ship is round the corner, well clear of where a straight run would
  // take it.
  const Vector3 onRoute = platform::CatmullRomPath(corners).pointAt(11.0f / kRunSeconds);
  const Vector3 now = hull->transform().position();
  const Vector3 before = platform::CatmullRomPath(corners).pointAt(7.9f / kRunSeconds);
  const Vector3 straightOn = now + (now - before) * 30.0f;
  EXPECT_LT(traffic.gapAt(onRoute, 0.0f), 0.0f);
  EXPECT_GT(traffic.gapAt(straightOn, 0.0f), 2.0f);
}

TEST(TrafficWatch, TurnsAShuttleBackAtItsTrigger) {
  Traffic traffic;
  shuttleLane(traffic, {4.0f, 3.0f, 8.0f});
  // Out at z -2 and heading on, it would pass z -13 within the horizon; it enters "Wp2" with its
  // centre at z -7.5 and is well on its way back by the end.
  traffic.runFor(5.3f);
  EXPECT_GT(traffic.gapAt({0.0f, 0.0f, -18.0f}, 5.0f), 1.0f);
  EXPECT_LT(traffic.gapAt({0.0f, 0.0f, 8.0f}, 5.0f), 0.5f);
}

TEST(TrafficWatch, MeetsARouteShipWhereItWillBe) {
  Traffic traffic;
  // 200 units along +x in 20 s.
  routeShip(traffic, {{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 0.0f}}, 20.0f);
  traffic.runFor(2.0f);
  const GameObject* hull = GameObject::find("AIShip");
  ASSERT_NE(hull, nullptr);
  const float shipAt = hull->transform().position().x;
  // A boat lying 40 south of where the ship will be in a few seconds, setting off at 16 a second.
  const auto meet = traffic.watch.meeting(*hull, {shipAt + 30.0f, 0.0f, -40.0f}, 0.0f, 16.0f, 5.0f);
  ASSERT_TRUE(meet.has_value());
  EXPECT_GT(meet->x, shipAt + 15.0f);
  EXPECT_NEAR(meet->z, 0.0f, 1.0f);
  // The boat already alongside meets it where it is.
  const auto alongside = traffic.watch.meeting(*hull, {shipAt, 0.0f, -6.0f}, 0.0f, 16.0f, 5.0f);
  ASSERT_TRUE(alongside.has_value());
  EXPECT_NEAR(alongside->x, shipAt, 1.0f);
}

TEST(TrafficWatch, KeepsTheMiddleOfAShuttleLane) {
  Traffic traffic;
  // 8 long and 4 wide on the water, as a level builds it.
  shuttleLane(traffic, {4.0f, 8.0f, 3.0f});
  traffic.runFor(1.0f);
  // Midway between the triggers, the shuttle's reach (half its length, 4) and 1 more either way
  // along the lane, its half width across.
  const auto middles = traffic.watch.laneMiddles(1.0f);
  ASSERT_EQ(middles.size(), 1u);
  EXPECT_NEAR(middles[0].min.y, -5.0f, 1e-3f);
  EXPECT_NEAR(middles[0].max.y, 5.0f, 1e-3f);
  EXPECT_NEAR(middles[0].min.x, -2.0f, 1e-3f);
  EXPECT_NEAR(middles[0].max.x, 2.0f, 1e-3f);
}

}  // namespace
