// AI traffic: route runs, loops and removal, banking, radar, wake-up volumes and shuttles.
#include <gtest/gtest.h>

#include "level/StraightVehicle.h"
#include "level/aishipstart.h"
#include "level/waypointscript.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

using platform::GameObject;
using platform::Ref;
using platform::Vector3;

namespace {

constexpr float kFrame = 0.02f;

class Harbour {
 public:
  // A ship on a straight route through waypoints 100 units apart along +x, each rolled `bank`.
  level::waypointscript& routedShip(int waypoints, float seconds, float bank = 0.0f,
                                    Vector3 start = Vector3{0.0f}) {
    platform::World::Batch batch(world);
    GameObject& ship = GameObject::create("AIShip");
    ship.transform().setPosition(start);
    auto& route = ship.addComponent<level::waypointscript>();
    route.Patrolspeed = seconds;
    for (int i = 0; i < waypoints; ++i) {
      GameObject& node = GameObject::create("Waypoint_" + std::to_string(i));
      node.transform().setPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
      node.transform().setEulerAngles({0.0f, 90.0f, bank});
      route.wayPoints.emplace_back(node);
    }
    route.Child = GameObject::create("Model", &ship.transform());
    GameObject& radar = GameObject::create("RadarSphere", &ship.transform());
    radar.setActive(false);
    route.radarSphere = radar;
    return route;
  }

  void runFor(float seconds) {
    const double end = world.time() + seconds;
    while (world.time() + 1e-4 < end) world.step(kFrame);
  }

  platform::World world;
  platform::PhysicsWorld physics{world};
};

TEST(AiRoute, ALoopingShipIsRemovedOnceItHasRepeatedMaxloopcountTimes) {
  struct Case {
    int maxLoops;
    float stillThere;  // seconds
    float gone;
  };
  for (const Case c : {Case{0, 0.0f, kFrame}, Case{3, 29.9f, 30.1f}}) {
    Harbour harbour;
    level::waypointscript& route = harbour.routedShip(3, 10.0f);
    route.isLoop = true;
    route.Maxloopcount = c.maxLoops;
    const Ref<GameObject> ship = route.gameObject();
    harbour.runFor(c.stillThere);
    EXPECT_TRUE(ship) << c.maxLoops;
    harbour.runFor(c.gone - c.stillThere);
    EXPECT_FALSE(ship) << c.maxLoops;
  }
}

TEST(AiRoute, AShipThatIsNotLoopingLeavesWithinFiveUnitsOfItsLastWaypoint) {
  Harbour harbour;
  level::waypointscript& route = harbour.routedShip(3, 10.0f);
  const Ref<GameObject> ship = route.gameObject();
  harbour.runFor(5.0f);
  EXPECT_EQ(route.CurrentWaypoint, 2);
  // 20 units a second: 6 units short of the end at 9.7 s, 4 units short at 9.8 s.
  harbour.runFor(4.7f);
  ASSERT_TRUE(ship);
  EXPECT_NEAR(ship->transform().position().x, 194.0f, 0.5f);
  harbour.runFor(0.12f);
  EXPECT_FALSE(ship);
}

TEST(AiRoute, WaitsItsDelayWithTheFirstBankThenSetsOffShowingTheRadarAndBanksTheOtherWay) {
  Harbour harbour;
  level::waypointscript& route = harbour.routedShip(3, 40.0f, 10.0f, {-20.0f, 0.0f, 0.0f});
  route.delayTime = 6.0f;
  GameObject& model = *route.Child;
  harbour.runFor(5.5f);
  EXPECT_NEAR(model.transform().localEulerAngles().z, 10.0f, 0.1f);
  EXPECT_EQ(route.gameObject().transform().position(), Vector3(-20.0f, 0.0f, 0.0f));
  EXPECT_FALSE(route.radarSphere->activeSelf());
  harbour.runFor(0.6f);
  EXPECT_TRUE(route.radarSphere->activeSelf());
  EXPECT_EQ(route.CurrentWaypoint, 1);
  harbour.runFor(6.0f);
  EXPECT_NEAR(model.transform().localEulerAngles().z, 350.0f, 0.1f);
}

TEST(WakeUpVolume, KeepsTheShipKinematicUntilTheBoatEnters) {
  Harbour harbour;
  GameObject* boat = nullptr;
  platform::Rigidbody* shipBody = nullptr;
  {
    platform::World::Batch batch(harbour.world);
    GameObject& ship = GameObject::create("AIShip");
    shipBody = &ship.addComponent<platform::Rigidbody>();
    shipBody->setUseGravity(false);
    GameObject& volume = GameObject::create("WakeUp");
    volume.addComponent<platform::BoxCollider>().setSize(Vector3{20.0f});
    volume.getComponent<platform::BoxCollider>()->setIsTrigger(true);
    volume.addComponent<level::aishipstart>().ship = ship;
    boat = &GameObject::create("Boat");
    boat->transform().setPosition({100.0f, 0.0f, 0.0f});
    boat->addComponent<platform::BoxCollider>();
    boat->addComponent<platform::Rigidbody>().setIsKinematic(true);
  }
  harbour.runFor(0.1f);
  EXPECT_TRUE(shipBody->isKinematic());
  // Only the boat wakes it.
  boat->transform().setPosition(Vector3{0.0f});
  harbour.runFor(0.1f);
  EXPECT_TRUE(shipBody->isKinematic());
  boat->transform().setPosition({100.0f, 0.0f, 0.0f});
  harbour.runFor(0.1f);
  boat->setTag("Vehicle");
  boat->transform().setPosition(Vector3{0.0f});
  harbour.runFor(0.1f);
  EXPECT_FALSE(shipBody->isKinematic());
}

TEST(Shuttle, DriftsTowardTheFarEndUntilItMeetsWp2ThenTurnsAndDriftsBack) {
  Harbour harbour;
  level::StraightVehicle* shuttle = nullptr;
  {
    platform::World::Batch batch(harbour.world);
    GameObject& lane = GameObject::create("Lane");
    GameObject& start = GameObject::create("ShuttleStart", &lane.transform());
    start.transform().setLocalPosition({0.0f, 0.0f, 30.0f});
    GameObject& end = GameObject::create("ShuttleEnd", &lane.transform());
    end.transform().setLocalPosition({0.0f, 0.0f, -30.0f});
    for (const auto& [tag, z] : {std::pair{"Wp1", 10.0f}, std::pair{"Wp2", -10.0f}}) {
      GameObject& gate = GameObject::create(tag, &lane.transform());
      gate.setTag(tag);
      gate.transform().setLocalPosition({0.0f, 0.0f, z});
      auto& box = gate.addComponent<platform::BoxCollider>();
      box.setSize({10.0f, 10.0f, 2.0f});
      box.setIsTrigger(true);
    }
    GameObject& boat = GameObject::create("Shuttle", &lane.transform());
    boat.addComponent<platform::BoxCollider>().setSize(Vector3{2.0f});
    boat.addComponent<platform::Rigidbody>().setIsKinematic(true);
    shuttle = &boat.addComponent<level::StraightVehicle>();
    shuttle->initialPosition = start;
    shuttle->finalPosition = end;
  }
  platform::Transform& pose = shuttle->transform();
  harbour.world.step(kFrame);
  EXPECT_NEAR(pose.localPosition().z, 30.0f, 0.5f);
  EXPECT_NEAR(pose.localEulerAngles().y, 180.0f, 1e-3f);

  float turnedAt = 0.0f;
  for (int frame = 0; frame < 1000 && !shuttle->GO; ++frame) {
    harbour.world.step(kFrame);
    turnedAt = pose.localPosition().z;
  }
  ASSERT_TRUE(shuttle->GO);
  EXPECT_NEAR(turnedAt, -8.0f, 0.5f);
  harbour.runFor(2.0f);
  EXPECT_NEAR(pose.localEulerAngles().y, 0.0f, 1e-3f);
  EXPECT_NEAR(pose.localEulerAngles().x, 270.0f, 1e-3f);
  EXPECT_GT(pose.localPosition().z, turnedAt + 1.0f);
  EXPECT_TRUE(shuttle->GO);
}

}  // namespace
