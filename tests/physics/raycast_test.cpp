// Ray casts: layer masks, triggers, shapes and scale, compound children, moved colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"

using platform::GameObject;
using platform::Physics;
using platform::RaycastQuery;
using platform::TriggerHits;
using platform::Vector3;
using testing_support::Body;
using testing_support::PhysicsFixture;

namespace {

// Casts rays at small known scenes and checks which object answers, at what distance and with what
// normal. Expected values come from the placed boxes: a unit cube centred at x = 5 is met at 4.5.
// Most queries run without a step beforehand, so a new collider must be visible to a ray straight
// away, while moving one that is already known needs a step.
class Raycast : public PhysicsFixture {
 protected:
  // Boxes across the +x axis: "Near" on layer 3 at x = 5, a trigger "Gate" on layer 3 at x = 7,
  // "Middle" on layer 5 at x = 10, "Far" on layer 0 at x = 15.
  void lineUp() {
    box("Near", Vector3(5.0f, 0.0f, 0.0f)).setLayer(3);
    box("Gate", Vector3(7.0f, 0.0f, 0.0f), Vector3(1.0f), true).setLayer(3);
    box("Middle", Vector3(10.0f, 0.0f, 0.0f)).setLayer(5);
    box("Far", Vector3(15.0f, 0.0f, 0.0f));
  }
  static std::vector<std::string> names(const std::vector<platform::RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& hit : hits) out.push_back(hit.gameObject->name());
    return out;
  }
};

TEST_F(Raycast, NearestHitOnTheMaskedLayersWithinReach) {
  lineUp();
  struct Case {
    std::uint32_t mask;
    float reach;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  // Each distance is the box's centre less its half size of 0.5. The rows without a hit cover a
  // layer nobody uses, a reach of 4 that ends before the first face at 4.5, and a reach of zero.
  const Case cases[] = {
      {platform::kAllLayers, 100.0f, "Near", 4.5f},
      {Physics::layerBit(5), 100.0f, "Middle", 9.5f},
      {Physics::layerBit(0) | Physics::layerBit(5), 100.0f, "Middle", 9.5f},
      {Physics::layerBit(0), 100.0f, "Far", 14.5f},
      {Physics::layerBit(7), 100.0f, nullptr, 0.0f},
      {platform::kAllLayers, 4.0f, nullptr, 0.0f},
      {platform::kAllLayers, 0.0f, nullptr, 0.0f},
  };
  for (const auto& c : cases) {
    // The direction has length 2 on purpose: distance and reach must still be in world units, so
    // Near is at 4.5 and not 2.25.
    const auto hit = Physics::raycast(Vector3(0.0f), Vector3(2.0f, 0.0f, 0.0f), c.reach, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit) << c.mask << " " << c.reach;
      // There is no hit to read in these rows.
      continue;
    }
    ASSERT_TRUE(hit) << c.expected;
    EXPECT_EQ(hit->gameObject->name(), c.expected);
    EXPECT_EQ(hit->collider, hit->gameObject->getComponent<platform::BoxCollider>());
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.expected;
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f) << c.expected;
    // The normal faces back towards the ray's start.
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f) << c.expected;
  }
}

TEST_F(Raycast, AllHitsComeNearestFirstWithTriggersUnlessIgnored) {
  lineUp();
  RaycastQuery query;
  query.direction = Vector3(1.0f, 0.0f, 0.0f);
  EXPECT_EQ(names(Physics::raycastAll(query)),
            (std::vector<std::string>{"Near", "Gate", "Middle", "Far"}));
  query.triggers = TriggerHits::Ignore;
  // Gate shares layer 3 with Near and drops out only as a trigger, while Middle on layer 5 drops
  // out by the mask.
  query.layerMask = Physics::layerBit(3) | Physics::layerBit(0);
  EXPECT_EQ(names(Physics::raycastAll(query)), (std::vector<std::string>{"Near", "Far"}));
  // Starts between Near, which ends at 5.5, and Gate, which begins at 6.5. With triggers back on,
  // Gate is the first thing ahead.
  query.origin = Vector3(6.0f, 0.0f, 0.0f);
  query.triggers = TriggerHits::Collide;
  EXPECT_EQ(Physics::raycast(query)->gameObject->name(), "Gate");
}

TEST_F(Raycast, ShapesTakeTheirCentreAndTheTransformsScale) {
  struct Case {
    const char* name;
    void (*make)(GameObject&);
    Vector3 scale;
    float top;  // where a ray straight down at x = z = 0 meets the shape
  };
  const std::vector<Vector3> quad{{-1, 2, -1}, {1, 2, -1}, {1, 2, 1}, {-1, 2, 1}};
  // The box's centre offset scales too: 1 becomes 2, plus a half size of 1 gives 3. A sphere takes
  // the largest scale, 0.5 times 3, and stays round. The upright capsule has a height of 3 times
  // 2, half of it above the centre.
  const Case cases[] = {
      {"box",
       [](GameObject& o) {
         o.addComponent<platform::BoxCollider>().setCenter({0, 1, 0});
       },
       Vector3(2.0f), 3.0f},
      {"sphere", [](GameObject& o) { o.addComponent<platform::SphereCollider>().setRadius(0.5f); },
       Vector3(1.0f, 3.0f, 1.0f), 1.5f},
      {"capsule along y",
       [](GameObject& o) { o.addComponent<platform::CapsuleCollider>().setHeight(3.0f); },
       Vector3(1.0f, 2.0f, 1.0f), 3.0f},
      {"capsule along x",
       [](GameObject& o) {
         auto& capsule = o.addComponent<platform::CapsuleCollider>();
         // Lying along x, the capsule's top depends on its radius alone: 0.25 times the scale of 2
         // is 0.5.
         capsule.setDirection(platform::CapsuleCollider::Direction::X);
         capsule.setRadius(0.25f);
       },
       Vector3(1.0f, 2.0f, 2.0f), 0.5f},
      {"mesh",
       [](GameObject& o) {
         // The quad lies at y = 2 in the mesh's own space, and the scale of 0.5 brings it to 1.
         o.addComponent<platform::MeshCollider>().setMesh(
             {{-1, 2, -1}, {1, 2, -1}, {1, 2, 1}, {-1, 2, 1}}, {0, 1, 2, 0, 2, 3});
       },
       Vector3(1.0f, 0.5f, 1.0f), 1.0f},
  };
  for (const auto& c : cases) {
    GameObject& object = world.createObject(c.name);
    // The scale is in place before the collider is added, so the shape is first built at its
    // scaled size.
    object.transform().setLocalScale(c.scale);
    c.make(object);
    const auto hit = Physics::raycast(Vector3(0.0f, 50.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->gameObject, &object) << c.name;
    EXPECT_NEAR(hit->point.y, c.top, 2e-3f) << c.name;
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f) << c.name;
    GameObject::destroy(object);
    // All shapes stand at the origin, so the old one has to be gone before the next ray is cast.
    run();
  }
}

TEST_F(Raycast, ChildCollidersOfABodyAreHitAsThemselvesOnTheirOwnLayers) {
  // The body's own box spans x from -2 to 2 with its top at 0.5. The two children have no body and
  // belong to this one.
  GameObject& boat = box("Hull", Vector3(0.0f), Vector3(4.0f, 1.0f, 2.0f), false, Body::Kinematic);
  box("Cabin", Vector3(1.0f, 1.0f, 0.0f), Vector3(1.0f), false, Body::None, &boat.transform())
      .setLayer(2);
  box("Mast", Vector3(-1.0f, 2.0f, 0.0f), Vector3(0.2f, 3.0f, 0.2f), false, Body::None,
      &boat.transform())
      .setLayer(4);
  // Set after the children got their layers, which must stay as they are: the masked rays below
  // tell hull and cabin apart by them.
  boat.setLayer(1);
  const Vector3 down(0.0f, -1.0f, 0.0f);
  EXPECT_EQ(Physics::raycast(Vector3(1.0f, 10.0f, 0.0f), down)->gameObject->name(), "Cabin");
  EXPECT_EQ(Physics::raycast(Vector3(-1.0f, 10.0f, 0.0f), down)->gameObject->name(), "Mast");
  // Same ray as the one that met the cabin, but the mask lets it through to the hull's top.
  const auto hull =
      Physics::raycast(Vector3(1.0f, 10.0f, 0.0f), down, 100.0f, Physics::layerBit(1));
  ASSERT_TRUE(hull);
  EXPECT_EQ(hull->gameObject, &boat);
  EXPECT_NEAR(hull->point.y, 0.5f, 1e-3f);
  // At x = 0 the ray misses the cabin, which starts at 0.5, and the hull below must not answer for
  // the cabin's layer.
  EXPECT_FALSE(Physics::raycast(Vector3(0.0f, 10.0f, 0.0f), down, 100.0f, Physics::layerBit(2)));
}

TEST_F(Raycast, MovedStaticColliderIsSeenAfterTheNextStepAndARemovedOneAtOnce) {
  GameObject& wall = box("Wall", Vector3(5.0f, 0.0f, 0.0f));
  const Vector3 along(1.0f, 0.0f, 0.0f);
  // Moved before any step or ray, so the first query must already use this position: 20 less 0.5.
  wall.transform().setPosition(Vector3(20.0f, 0.0f, 0.0f));
  EXPECT_NEAR(Physics::raycast(Vector3(0.0f), along)->distance, 19.5f, 1e-3f);  // new: built now

  wall.transform().setPosition(Vector3(8.0f, 0.0f, 0.0f));
  // The collider is known by now, so the ray still finds it at its old place until a step picks up
  // the move.
  EXPECT_NEAR(Physics::raycast(Vector3(0.0f), along)->distance, 19.5f, 1e-3f);
  run();
  EXPECT_NEAR(Physics::raycast(Vector3(0.0f), along)->distance, 7.5f, 1e-3f);

  wall.setActive(false);
  // No step in between: a deactivated object must stop answering at once.
  EXPECT_FALSE(Physics::raycast(Vector3(0.0f), along));
}

TEST_F(Raycast, StartingInsideAShapeMissesItAndUnusableRaysHitNothing) {
  box("Crate", Vector3(0.0f), Vector3(2.0f));
  box("Wall", Vector3(5.0f, 0.0f, 0.0f));
  // The origin is inside the crate, which reaches to x = 1, so the ray passes out of it and
  // reports the wall.
  EXPECT_EQ(Physics::raycast(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f))->gameObject->name(), "Wall");
  // A zero direction cannot be normalised, and a NaN origin is no position. Both must give an
  // empty result.
  EXPECT_FALSE(Physics::raycast(Vector3(-9.0f, 0.0f, 0.0f), Vector3(0.0f)));
  EXPECT_FALSE(Physics::raycast(Vector3(NAN, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)));
}

}  // namespace
