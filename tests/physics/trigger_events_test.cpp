// Trigger enter and exit events on real Bullet shapes, their receivers, order and safety.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/mesh_collider.h"

using platform::GameObject;
using platform::Vector3;
using testing_support::Body;
using testing_support::Log;
using testing_support::PhysicsFixture;

namespace {

class TriggerEvents : public PhysicsFixture {};

TEST_F(TriggerEvents, EnterOnceWhileInsideAndExitOnceOnLeaving) {
  GameObject& area = box("Area", Vector3(0.0f), Vector3(4.0f), true);
  GameObject& sensor =
      box("Sensor", Vector3(-10.0f, 0.0f, 0.0f), Vector3(1.0f), false, Body::Kinematic);
  logOn(area);
  logOn(sensor);
  area.addComponent<testing_support::ContactLog>(log, "Disabled").setEnabled(false);
  run(2);
  EXPECT_TRUE(take().empty());

  sensor.transform().setPosition(Vector3(1.0f, 0.0f, 0.0f));
  run();
  EXPECT_EQ(take(), (Log{"Area enter Sensor", "Sensor enter Area"}));
  sensor.transform().setPosition(Vector3(-1.0f, 0.0f, 0.0f));
  run(3);
  EXPECT_TRUE(take().empty());

  sensor.transform().setPosition(Vector3(10.0f, 0.0f, 0.0f));
  run(3);
  EXPECT_EQ(take(), (Log{"Area exit Sensor", "Sensor exit Area"}));
}

TEST_F(TriggerEvents, TriggerDriftingInsideATriggerStaysInAndLeavesOnceItIsClear) {
  box("Area", Vector3(0.0f), Vector3(4.0f), true);
  GameObject& sensor = box("Sensor", Vector3(0.0f), Vector3(1.0f), true, Body::Kinematic);
  logOn(sensor);
  run();
  EXPECT_EQ(take(), (Log{"Sensor enter Area"}));

  // The faces part at x = 2.5; Bullet lets go within 2 cm of that.
  float exitX = 0.0f;
  for (int i = 1; i <= 300 && exitX == 0.0f; ++i) {
    const float x = 0.01f * static_cast<float>(i);
    sensor.transform().setPosition(Vector3(x, 0.0f, 0.0f));
    run();
    const Log events = take();
    if (!events.empty()) {
      EXPECT_EQ(events, (Log{"Sensor exit Area"})) << x;
      exitX = x;
    }
  }
  EXPECT_GT(exitX, 2.5f);
  EXPECT_LT(exitX, 2.54f);
  run(5);
  EXPECT_TRUE(take().empty());
}

TEST_F(TriggerEvents, ChildSensorsReportToTheirObjectAndTheirBodyInObjectOrder) {
  GameObject& boat =
      box("Boat", Vector3(0.0f, 0.0f, -20.0f), Vector3(2.0f, 1.0f, 4.0f), false, Body::Dynamic);
  GameObject& front = box("ShipFront", Vector3(0.0f, 0.0f, -17.5f), Vector3(0.5f), true, Body::None,
                          &boat.transform());
  GameObject& back = box("ShipBack", Vector3(0.0f, 0.0f, -22.5f), Vector3(0.5f), true, Body::None,
                         &boat.transform());
  GameObject& dock = box("DockingArea", Vector3(0.0f), Vector3(4.0f, 4.0f, 8.0f), true);
  for (GameObject* object : {&boat, &front, &back, &dock}) logOn(*object);
  run();
  EXPECT_TRUE(take().empty());

  // The bow reaches the area first, then the whole boat is inside.
  boat.transform().setPosition(Vector3(0.0f, 0.0f, -6.5f));
  run();
  EXPECT_EQ(take(), (Log{"ShipFront enter DockingArea", "Boat enter DockingArea",
                         "DockingArea enter ShipFront"}));
  boat.transform().setPosition(Vector3(0.0f));
  run();
  EXPECT_EQ(take(),
            (Log{"Boat enter DockingArea", "DockingArea enter Boat", "ShipBack enter DockingArea",
                 "Boat enter DockingArea", "DockingArea enter ShipBack"}));
}

TEST_F(TriggerEvents, LeavingTheWorldWhileInsideSendsOneExitToWhatIsStillEnabled) {
  struct Case {
    const char* what;
    bool actOnArea;
    void (*act)(GameObject&);
    Log expected;
  };
  const Case cases[] = {
      {"sensor's collider disabled",
       false,
       [](GameObject& o) { o.getComponent<platform::BoxCollider>()->setEnabled(false); },
       {"Area exit Sensor", "Sensor exit Area"}},
      {"sensor deactivated",
       false,
       [](GameObject& o) { o.setActive(false); },
       {"Area exit Sensor"}},
      {"sensor destroyed",
       false,
       [](GameObject& o) { GameObject::destroy(o); },
       {"Area exit Sensor"}},
      {"area's collider disabled",
       true,
       [](GameObject& o) { o.getComponent<platform::BoxCollider>()->setEnabled(false); },
       {"Area exit Sensor", "Sensor exit Area"}},
      {"area destroyed", true, [](GameObject& o) { GameObject::destroy(o); }, {"Sensor exit Area"}},
  };
  for (const auto& c : cases) {
    GameObject& area = box("Area", Vector3(0.0f), Vector3(4.0f), true);
    GameObject& sensor = box("Sensor", Vector3(0.0f), Vector3(1.0f), false, Body::Kinematic);
    logOn(area);
    logOn(sensor);
    run();
    EXPECT_EQ(take().size(), 2u) << c.what;

    const platform::Ref<GameObject> refs[] = {area, sensor};
    c.act(c.actOnArea ? area : sensor);
    run(3);
    EXPECT_EQ(take(), c.expected) << c.what;
    for (const auto& ref : refs) {
      if (ref) GameObject::destroy(*ref);
    }
    run();
    take();
  }
}

TEST_F(TriggerEvents, ReenabledColliderEntersAgain) {
  GameObject& area = box("Area", Vector3(0.0f), Vector3(4.0f), true);
  box("Sensor", Vector3(0.0f), Vector3(1.0f), false, Body::Kinematic);
  logOn(area);
  run();
  auto& collider = *area.getComponent<platform::BoxCollider>();
  collider.setEnabled(false);
  run();
  collider.setEnabled(true);
  run();
  EXPECT_EQ(take(), (Log{"Area enter Sensor", "Area exit Sensor", "Area enter Sensor"}));
}

TEST_F(TriggerEvents, CallbacksMayDestroyDeactivateAndCreateObjects) {
  GameObject& ring = box("Ring", Vector3(0.0f), Vector3(4.0f), true);
  GameObject& first =
      box("First", Vector3(-10.0f, 0.0f, 0.0f), Vector3(1.0f), false, Body::Kinematic);
  GameObject& second =
      box("Second", Vector3(10.0f, 0.0f, 0.0f), Vector3(1.0f), false, Body::Kinematic);
  auto& ringLog = logOn(ring);
  logOn(first);
  logOn(second);
  // The first arrival is destroyed, the ring switches itself off and leaves a marker behind.
  ringLog.onEnter = [&](GameObject& other) {
    GameObject::destroy(other);
    ring.setActive(false);
    box("Marker", Vector3(100.0f, 0.0f, 0.0f), Vector3(1.0f), true, Body::Kinematic);
  };
  run();
  first.transform().setPosition(Vector3(0.0f));
  second.transform().setPosition(Vector3(0.5f, 0.0f, 0.0f));
  run();
  // The ring is off before the second pair is delivered; First is gone by the end of the frame.
  EXPECT_EQ(take(), (Log{"Ring enter First", "First enter Ring", "Second enter Ring"}));
  run(2);
  EXPECT_EQ(take(), (Log{"Second exit Ring"}));
  EXPECT_EQ(GameObject::find("First"), nullptr);
  ASSERT_NE(GameObject::find("Marker"), nullptr);
}

TEST_F(TriggerEvents, MeshTriggerIsItsConvexHull) {
  GameObject& tent = world.createObject("Tent");
  auto& mesh = tent.addComponent<platform::MeshCollider>();
  // A pyramid without its floor: as triangles it has no inside, as a hull it does.
  mesh.setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 2, 0}},
               {0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0});
  mesh.setIsTrigger(true);
  logOn(tent);
  GameObject& peg = box("Peg", Vector3(0.0f, 0.5f, 0.0f), Vector3(0.2f), false, Body::Kinematic);
  run();
  EXPECT_EQ(take(), (Log{"Tent enter Peg"}));
  EXPECT_FALSE(mesh.setMesh({{0, 0, 0}}, {0, 0}));  // not whole triangles: kept as it was
  peg.transform().setPosition(Vector3(0.0f, 0.4f, 0.0f));
  run();
  EXPECT_TRUE(take().empty());
}

TEST(TriggerEventsAdoption, CollidersMadeBeforeThePhysicsWorldTakePart) {
  Log log;
  platform::World world;
  GameObject& area = world.createObject("Area");
  area.addComponent<platform::BoxCollider>().setIsTrigger(true);
  area.addComponent<testing_support::ContactLog>(log, "Area");
  GameObject& sensor = world.createObject("Sensor");
  sensor.addComponent<platform::SphereCollider>();
  sensor.addComponent<platform::Rigidbody>().setIsKinematic(true);

  platform::PhysicsWorld physics(world);
  world.step(platform::Time::kFixedDeltaTime);
  EXPECT_EQ(log, (Log{"Area enter Sensor"}));
}

}  // namespace
