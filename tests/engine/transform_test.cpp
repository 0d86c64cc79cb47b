// World and local poses, and re-parenting that keeps or resets the world pose.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/engine/world.h"

using platform::Vector3;
using platform::World;

namespace {

void expectNear(Vector3 actual, Vector3 expected) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
      << actual.x << "," << actual.y << "," << actual.z;
}

}  // namespace

TEST(Transform, ChildPoseFollowsParentTranslationRotationAndScale) {
  World world;
  auto& parent = world.createObject("parent").transform();
  auto& child = world.createObject("child", &parent).transform();
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  child.setLocalPosition({0, 0, 1});
  expectNear(child.position(), {12, 0, 0});
  expectNear(child.forward(), {1, 0, 0});
  expectNear(child.lossyScale(), {2, 2, 2});
  expectNear(parent.inverseTransformPoint(child.position()), {0, 0, 1});
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPose) {
  World world;
  auto& parent = world.createObject("parent").transform();
  parent.setPosition({5, 0, 0});
  parent.setEulerAngles({0, 180, 0});
  auto& kept = world.createObject("kept").transform();
  auto& reset = world.createObject("reset").transform();
  kept.setPosition({1, 2, 3});
  reset.setPosition({1, 2, 3});

  kept.setParent(&parent, true);
  reset.setParent(&parent, false);
  expectNear(kept.position(), {1, 2, 3});
  expectNear(kept.localPosition(), {4, 2, -3});
  expectNear(reset.localPosition(), {1, 2, 3});
  expectNear(reset.position(), {4, 2, -3});

  kept.setParent(nullptr);
  expectNear(kept.position(), {1, 2, 3});
  EXPECT_EQ(parent.childCount(), 1);
}

TEST(Transform, WorldPoseOnceReadFollowsEveryLaterChangeAbove) {
  World world;
  auto& root = world.createObject("root").transform();
  auto& mid = world.createObject("mid", &root).transform();
  auto& leaf = world.createObject("leaf", &mid).transform();
  leaf.setLocalPosition({0, 0, 1});
  expectNear(leaf.position(), {0, 0, 1});
  expectNear(Vector3(leaf.localToWorldMatrix()[3]), {0, 0, 1});

  root.setPosition({10, 0, 0});
  expectNear(leaf.position(), {10, 0, 1});
  mid.setLocalEulerAngles({0, 90, 0});
  expectNear(leaf.position(), {11, 0, 0});
  expectNear(leaf.forward(), {1, 0, 0});
  root.setLocalScale({2, 2, 2});
  expectNear(Vector3(leaf.localToWorldMatrix()[3]), {12, 0, 0});
  expectNear(leaf.position(), {12, 0, 0});
  expectNear(leaf.lossyScale(), {2, 2, 2});

  auto& other = world.createObject("other").transform();
  other.setPosition({0, 5, 0});
  leaf.setParent(&other, false);
  expectNear(leaf.position(), {0, 5, 1});
  other.translate({1, 0, 0});
  root.setPosition({-10, 0, 0});
  expectNear(leaf.position(), {1, 5, 1});
  expectNear(Vector3(leaf.localToWorldMatrix()[3]), {1, 5, 1});
  expectNear(mid.position(), {-10, 0, 0});

  mid.setParent(nullptr, false);
  expectNear(mid.position(), {0, 0, 0});
  expectNear(mid.lossyScale(), {1, 1, 1});
}

TEST(Transform, EulerAnglesRoundTripAndFindByPath) {
  World world;
  auto& t = world.createObject("boat").transform();
  t.setEulerAngles({10, 250, 5});
  expectNear(t.eulerAngles(), {10, 250, 5});
  auto& door = world.createObject("Door", &world.createObject("Doors", &t).transform());
  EXPECT_EQ(t.find("Doors/Door"), &door.transform());
  EXPECT_EQ(t.findDeep("Door"), &door.transform());
  EXPECT_EQ(t.find("Door"), nullptr);
  door.transform().setParent(&door.transform());  // a cycle is refused
  EXPECT_EQ(door.transform().parent()->gameObject().name(), "Doors");
}
