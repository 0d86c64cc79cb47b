// How rigid bodies and transforms agree: the kinematic switch, teleports, constraints, late bodies.
#include <gtest/gtest.h>

#include "physics_fixture.h"

using platform::GameObject;
using platform::Rigidbody;
using platform::RigidbodyConstraints;
using platform::Time;
using platform::Vector3;
using testing_support::Body;
using testing_support::PhysicsFixture;

namespace {

// Checks who decides an object's pose when both the physics step and game code can move it.
// Objects come from the shared fixture, and run advances whole fixed steps of 0.02 seconds, so
// expected distances follow from speed times steps. Exact comparisons mark poses that physics must
// not touch at all, and tolerances mark those the solver computes.
class BodyMotion : public PhysicsFixture {};

TEST_F(BodyMotion, KinematicBodyHoldsItsPoseAndFallsFromRestWhenReleased) {
  GameObject& crate = box("Crate", Vector3(0.0f, 10.0f, 0.0f), Vector3(1.0f), false, Body::Dynamic);
  auto& body = *crate.getComponent<Rigidbody>();
  body.setUseGravity(true);
  run(10);
  const float afterFall = crate.transform().position().y;
  // Ten steps are 0.2 seconds, in which a free fall covers about 0.2 units.
  EXPECT_LT(afterFall, 9.9f);

  body.setIsKinematic(true);
  run(10);
  EXPECT_EQ(crate.transform().position().y, afterFall);

  body.setIsKinematic(false);
  run();
  // One step of gravity gives about -0.196. Had the speed of the earlier fall survived the
  // kinematic phase, it would be near -2.16.
  EXPECT_NEAR(body.velocity().y, -9.81f * Time::kFixedDeltaTime, 1e-3f);
  EXPECT_LT(crate.transform().position().y, afterFall);
}

TEST_F(BodyMotion, GameMovesADynamicBodyByItsTransformAndItKeepsItsVelocity) {
  GameObject& ball = box("Ball", Vector3(0.0f), Vector3(1.0f), false, Body::Dynamic);
  auto& body = *ball.getComponent<Rigidbody>();
  body.setVelocity(Vector3(1.0f, 0.0f, 0.0f));
  run();
  EXPECT_NEAR(ball.transform().position().x, 0.02f, 1e-5f);

  // Written between steps, so the next step has to start from here: 5 plus 0.02 of its own motion.
  ball.transform().setPosition(Vector3(5.0f, 2.0f, 0.0f));
  run();
  EXPECT_NEAR(ball.transform().position().x, 5.02f, 1e-5f);
  EXPECT_NEAR(ball.transform().position().y, 2.0f, 1e-5f);
  // The jump must not be read as motion, which would make the speed roughly 249 units per second.
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(BodyMotion, ConstraintsFreezeTheChosenAxes) {
  GameObject& boat = box("Boat", Vector3(0.0f), Vector3(1.0f), false, Body::Dynamic);
  auto& body = *boat.getComponent<Rigidbody>();
  body.setUseGravity(true);
  // With drag the spin would slow down and miss the exact angle expected below.
  body.setAngularDrag(0.0f);
  body.setConstraints(RigidbodyConstraints::FreezePositionY |
                      RigidbodyConstraints::FreezeRotationX |
                      RigidbodyConstraints::FreezeRotationZ);
  // The upward speed and gravity both act on the frozen axis, and the height must still come out
  // as exactly 0.
  body.setVelocity(Vector3(1.0f, 1.0f, 0.0f));
  body.setAngularVelocity(Vector3(3.0f, 3.0f, 3.0f));
  run(10);
  const Vector3 position = boat.transform().position();
  EXPECT_NEAR(position.x, 0.2f, 1e-4f);
  EXPECT_EQ(position.y, 0.0f);
  // Only the yaw turns: the boat's up axis stays up.
  EXPECT_NEAR(boat.transform().up().y, 1.0f, 1e-5f);
  // 3 radians per second for 0.2 seconds is 0.6 radians, about 34.4 degrees.
  EXPECT_NEAR(boat.transform().eulerAngles().y, glm::degrees(3.0f * 0.2f), 0.1f);
}

TEST_F(BodyMotion, BodyAddedAfterItsCollidersCarriesThemAndTheirChildren) {
  GameObject& crate = box("Crate", Vector3(0.0f, 10.0f, 0.0f), Vector3(1.0f));
  GameObject& lid =
      box("Lid", Vector3(0.0f, 11.0f, 0.0f), Vector3(1.0f), false, Body::None, &crate.transform());
  // A step without a body first, so the colliders are already in the physics world as static ones
  // when the body arrives.
  run();
  // Gravity is not switched on here: the fall relies on a new Rigidbody having it by default.
  auto& body = crate.addComponent<Rigidbody>();
  run(20);
  const float dropped = 10.0f - crate.transform().position().y;
  EXPECT_GT(dropped, 0.1f);
  // The lid started one unit above the crate and must keep that distance, though it has no body of
  // its own.
  EXPECT_NEAR(lid.transform().position().y, 11.0f - dropped, 1e-4f);

  // The lid is part of the body: a ray from above hits it where the body has taken it.
  const auto hit =
      platform::Physics::raycast(Vector3(0.0f, 50.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &lid);
  // The lid's top began at 11 plus half its height, 11.5, and has sunk as far as the crate.
  EXPECT_NEAR(hit->point.y, 11.5f - dropped, 1e-3f);

  // Without its body the pair of boxes is static again and stays where it fell.
  body.setEnabled(false);
  const float restY = crate.transform().position().y;
  run(5);
  EXPECT_EQ(crate.transform().position().y, restY);
}

}  // namespace
