// Which pairs raise events, and collision events of bodies moved by the solver or their transform.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/mesh_collider.h"

using platform::GameObject;
using platform::Rigidbody;
using platform::RigidbodyConstraints;
using platform::Vector3;
using testing_support::Body;
using testing_support::Log;
using testing_support::PhysicsFixture;

namespace {

// Checks which pairs of colliders report a contact, how often, and with what normal and point.
// Objects are placed apart, given a ContactLog that writes to the fixture's shared log, and
// brought together by gravity or by setting their transform. Taking the log also empties it, so a
// test that builds several setups in one world must clear objects and entries between them. Logs
// are compared whole, so an extra, repeated or reordered event fails.
class CollisionEvents : public PhysicsFixture {};

TEST_F(CollisionEvents, TriggersNeedABodyOnOneSideAndSolidsADynamicOne) {
  struct Case {
    Body moverBody;
    bool moverTrigger;
    Body targetBody;
    bool targetTrigger;
    const char* expected;  // what the mover hears, or "" for nothing
  };
  // Read by pair: a trigger reports when either side has a body, kinematic or dynamic, while two
  // solids report only if at least one is dynamic. The last row puts that dynamic body on the
  // target and the mover still hears it.
  const Case cases[] = {
      {Body::None, true, Body::None, false, ""},
      {Body::None, true, Body::None, true, ""},
      {Body::Kinematic, false, Body::None, true, "enter"},
      {Body::Kinematic, true, Body::None, false, "enter"},
      {Body::Kinematic, true, Body::Kinematic, true, "enter"},
      {Body::Dynamic, false, Body::None, true, "enter"},
      {Body::None, false, Body::None, false, ""},
      {Body::Kinematic, false, Body::None, false, ""},
      {Body::Kinematic, false, Body::Kinematic, false, ""},
      {Body::Dynamic, false, Body::None, false, "hit"},
      {Body::Dynamic, false, Body::Kinematic, false, "hit"},
      {Body::Dynamic, false, Body::Dynamic, false, "hit"},
      {Body::None, false, Body::Dynamic, false, "hit"},
  };
  for (const auto& c : cases) {
    // Names the failing row: 0, 1 and 2 stand for no body, kinematic and dynamic, T for trigger
    // and S for solid.
    const auto label = ::testing::Message()
                       << "mover " << static_cast<int>(c.moverBody) << (c.moverTrigger ? "T" : "S")
                       << " target " << static_cast<int>(c.targetBody)
                       << (c.targetTrigger ? "T" : "S");
    GameObject& target = box("Target", Vector3(0.0f), Vector3(2.0f), c.targetTrigger, c.targetBody);
    GameObject& mover =
        box("Mover", Vector3(-10.0f, 0.0f, 0.0f), Vector3(1.0f), c.moverTrigger, c.moverBody);
    logOn(mover);
    // A step while the two are far apart, so the overlap that follows is a new contact.
    run();
    // The target reaches to x = -1 and the mover's near face is now at -0.7, an overlap of 0.3.
    mover.transform().setPosition(Vector3(-1.2f, 0.0f, 0.0f));
    // Several steps in contact, to show that the event is not repeated.
    run(3);
    const Log heard = take();
    if (*c.expected) {
      EXPECT_EQ(heard, (Log{std::string("Mover ") + c.expected + " Target"})) << label;
    } else {
      EXPECT_TRUE(heard.empty()) << label;
    }
    GameObject::destroy(target);
    GameObject::destroy(mover);
    // Lets the removal take effect, and the take after it drops anything logged on the way out, so
    // the next row starts with an empty log.
    run();
    take();
  }
}

TEST_F(CollisionEvents, FallingBodyHitsTheGroundOnceAndComesToRestOnIt) {
  // The ground's top is at y = 0.5: a box, or a triangle mesh at that height.
  for (const bool mesh : {false, true}) {
    GameObject& ground = world.createObject("Ground");
    if (mesh) {
      ground.addComponent<platform::MeshCollider>().setMesh(
          {{-10, 0.5f, -10}, {10, 0.5f, -10}, {10, 0.5f, 10}, {-10, 0.5f, 10}}, {0, 2, 1, 0, 3, 2});
    } else {
      ground.addComponent<platform::BoxCollider>().setSize(Vector3(20.0f, 1.0f, 20.0f));
    }
    GameObject& crate =
        box("Crate", Vector3(0.0f, 3.0f, 0.0f), Vector3(1.0f), false, Body::Dynamic);
    crate.getComponent<Rigidbody>()->setUseGravity(true);
    auto& groundLog = logOn(ground);
    auto& crateLog = logOn(crate);
    // Three seconds. The crate's underside falls 2 units, which takes about 0.64 seconds, and the
    // rest of the time it lies on the ground without a second event.
    run(150);

    EXPECT_EQ(take(), (Log{"Ground hit Crate", "Crate hit Ground"})) << mesh;
    // The ground's top at 0.5 plus half the crate's height.
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f) << mesh;
    // Guards the indexing of the first hit below.
    ASSERT_EQ(crateLog.hits.size(), 1u);
    ASSERT_EQ(groundLog.hits.size(), 1u);
    EXPECT_GT(crateLog.hits[0].normal.y, 0.9f) << mesh;  // from the ground up towards the crate
    // Each side gets the normal pointing towards itself, so the ground's is the reverse of the
    // crate's.
    EXPECT_LT(groundLog.hits[0].normal.y, -0.9f) << mesh;
    EXPECT_NEAR(crateLog.hits[0].point.y, 0.5f, 0.1f) << mesh;
    GameObject::destroy(ground);
    GameObject::destroy(crate);
    // Without this step the next ground could share the world with the old pair.
    run();
  }
}

TEST_F(CollisionEvents, BoatDrivenByItsTransformIntoAShipHitsItOnceAndStaysOutside) {
  GameObject& ship = box("Ship", Vector3(0.0f), Vector3(4.0f), false, Body::Kinematic);
  GameObject& boat = box("Boat", Vector3(-6.0f, 0.0f, 0.0f), Vector3(2.0f), false, Body::Dynamic);
  // Leaves the solver only horizontal movement to separate the two, so the boat can neither climb
  // the ship nor turn away.
  boat.getComponent<Rigidbody>()->setConstraints(RigidbodyConstraints::FreezePositionY |
                                                 RigidbodyConstraints::FreezeRotation);
  logOn(ship);
  logOn(boat);
  // The drive moves the boat 0.1 units per frame, one fixed step each, well into the ship.
  for (int frame = 0; frame < 60; ++frame) {
    // Sixty moves add up to 6 units, which would put the boat at the ship's centre if nothing held
    // it back.
    boat.transform().translate(Vector3(0.1f, 0.0f, 0.0f));
    run();
  }
  EXPECT_EQ(take(), (Log{"Ship hit Boat", "Boat hit Ship"}));
  // Pushed back out each step: never more than one frame's move past touching at x = -3.
  EXPECT_LT(boat.transform().position().x, -2.9f);
  EXPECT_NEAR(boat.transform().position().y, 0.0f, 1e-4f);
  // A quaternion and its negative are the same rotation, hence the absolute value: 1 means the
  // boat has not turned.
  EXPECT_NEAR(std::abs(glm::dot(boat.transform().rotation(), platform::Quaternion(1, 0, 0, 0))),
              1.0f, 1e-4f);
  // The kinematic ship must not yield to the push, not even slightly.
  EXPECT_EQ(ship.transform().position(), Vector3(0.0f));
}

}  // namespace
