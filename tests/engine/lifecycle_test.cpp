// Lifecycle order of components across frames, activation and destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/engine/prefab.h"
#include "platform/engine/world.h"
#include "recording_component.h"

using platform::GameObject;
using platform::World;
using testing_support::RecordingComponent;
using Log = std::vector<std::string>;

namespace {

Log take(Log& log) { return std::exchange(log, {}); }

// Overrides one frame callback only.
class LateOnly : public platform::Component {
 public:
  explicit LateOnly(Log& log) : log_(log) {}
  void LateUpdate() override { log_.push_back("late.LateUpdate"); }

 private:
  Log& log_;
};

}  // namespace

TEST(Lifecycle, FirstFrameRunsStartThenEveryCallbackInFrameOrder) {
  Log log;
  World world;
  GameObject& a = world.createObject("a");
  a.addComponent<RecordingComponent>(log, "a");
  EXPECT_EQ(take(log), (Log{"a.Awake", "a.OnEnable"}));

  world.step(0.02f);
  EXPECT_EQ(take(log), (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI:Layout",
                            "a.OnGUI:Repaint"}));
}

TEST(Lifecycle, ComponentsWithSomeFrameCallbacksKeepThemEveryFrameInStartOrder) {
  Log log;
  World world;
  world.createObject("a").addComponent<RecordingComponent>(log, "a");
  auto& late = world.createObject("late").addComponent<LateOnly>(log);
  world.createObject("c").addComponent<RecordingComponent>(log, "c");
  world.step(0.02f);
  take(log);

  const Log frame{"a.FixedUpdate",  "c.FixedUpdate",   "a.Update",       "c.Update",
                  "a.LateUpdate",   "late.LateUpdate", "c.LateUpdate",   "a.OnGUI:Layout",
                  "c.OnGUI:Layout", "a.OnGUI:Repaint", "c.OnGUI:Repaint"};
  for (int i = 0; i < 3; ++i) {
    world.step(0.02f);
    EXPECT_EQ(take(log), frame) << "frame " << i;
  }
  late.setEnabled(false);
  world.step(0.02f);
  take(log);
  late.setEnabled(true);
  world.step(0.02f);
  const Log again = take(log);
  EXPECT_EQ(std::count(again.begin(), again.end(), "late.LateUpdate"), 1);
}

TEST(Lifecycle, BatchWakesObjectsOnlyOnceTheWholeTreeExists) {
  Log log;
  World world;
  {
    World::Batch batch(world);
    GameObject& parent = world.createObject("parent");
    parent.addComponent<RecordingComponent>(log, "parent").onAwake = [&] {
      log.push_back(GameObject::find("child") ? "child found" : "child missing");
    };
    world.createObject("child", &parent.transform()).addComponent<RecordingComponent>(log, "child");
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(take(log), (Log{"parent.Awake", "child found", "parent.OnEnable", "child.Awake",
                            "child.OnEnable"}));
}

TEST(Lifecycle, InactiveObjectsWakeOnFirstActivationAndRunNothingWhileInactive) {
  Log log;
  World world;
  GameObject& parent = world.createObject("parent");
  GameObject& child = world.createObject("child", &parent.transform());
  parent.setActive(false);
  auto& c = child.addComponent<RecordingComponent>(log, "child");
  world.step(0.02f);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.setActive(true);
  EXPECT_EQ(take(log), (Log{"child.Awake", "child.OnEnable"}));
  parent.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(take(log), (Log{"child.OnDisable", "child.OnEnable"}));

  c.setEnabled(false);
  world.step(0.02f);
  EXPECT_EQ(take(log), (Log{"child.OnDisable"}));  // disabled: no Start, no Update
  c.setEnabled(true);
  world.step(0.02f);
  EXPECT_EQ(take(log)[1], "child.Start");
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrameAndDestroyedOnesGoAtFrameEnd) {
  Log log;
  World world;
  GameObject& spawner = world.createObject("spawner");
  auto& s = spawner.addComponent<RecordingComponent>(log, "spawner");
  world.step(0.02f);
  take(log);

  bool spawned = false;
  s.onUpdate = [&] {
    if (std::exchange(spawned, true)) return;
    world.createObject("late").addComponent<RecordingComponent>(log, "late");
    GameObject::destroy(spawner);
    log.push_back(GameObject::find("spawner") ? "spawner still there" : "spawner gone");
  };
  world.step(0.02f);
  EXPECT_EQ(take(log), (Log{"spawner.FixedUpdate", "spawner.Update", "late.Awake", "late.OnEnable",
                            "spawner still there", "spawner.LateUpdate", "spawner.OnGUI:Layout",
                            "spawner.OnGUI:Repaint", "spawner.OnDisable", "spawner.OnDestroy"}));
  EXPECT_EQ(GameObject::find("spawner"), nullptr);

  world.step(0.02f);
  EXPECT_EQ(take(log), (Log{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate",
                            "late.OnGUI:Layout", "late.OnGUI:Repaint"}));
}

TEST(Lifecycle, DestroyAfterDelayCountsScaledTimeAndTakesTheChildren) {
  Log log;
  World world;
  GameObject& parent = world.createObject("parent");
  world.createObject("child", &parent.transform()).addComponent<RecordingComponent>(log, "child");
  platform::Ref<GameObject> child(world.find("child"));
  GameObject::destroy(parent, 0.05f);

  world.step(0.02f);
  world.step(0.02f);
  EXPECT_TRUE(child);
  world.setTimeScale(0.0f);
  for (int i = 0; i < 10; ++i) world.step(0.02f);
  EXPECT_TRUE(child);
  world.setTimeScale(1.0f);
  take(log);
  world.step(0.02f);
  EXPECT_FALSE(child);
  EXPECT_EQ(take(log), (Log{"child.FixedUpdate", "child.Update", "child.LateUpdate",
                            "child.OnGUI:Layout", "child.OnGUI:Repaint", "child.OnDisable",
                            "child.OnDestroy"}));
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  Log log;
  World world;
  GameObject& o = world.createObject("o");
  auto& first = o.addComponent<RecordingComponent>(log, "first");
  o.addComponent<RecordingComponent>(log, "second");
  world.step(0.02f);
  GameObject::destroy(first);
  world.step(0.02f);
  take(log);
  world.step(0.02f);
  ASSERT_EQ(o.components().size(), 1u);
  EXPECT_EQ(take(log).front(), "second.FixedUpdate");
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
  Log log;
  World world;
  world.createObject("o").addComponent<RecordingComponent>(log, "o");
  const auto fixedSteps = [&](float dt) {
    world.step(dt);
    const Log frame = take(log);
    return std::count(frame.begin(), frame.end(), "o.FixedUpdate");
  };
  EXPECT_EQ(fixedSteps(0.02f), 1);
  EXPECT_EQ(fixedSteps(0.05f), 2);  // 0.01 left over
  EXPECT_EQ(fixedSteps(0.01f), 1);
  world.setTimeScale(0.0f);
  EXPECT_EQ(fixedSteps(0.1f), 0);
}

TEST(Lifecycle, PrefabCopiesWakeOnlyOnceBuiltAndEachCopyIsNew) {
  Log log;
  World world;
  const platform::Prefab boat("Boat", [&]() -> GameObject& {
    GameObject& root = GameObject::create("Boat");
    root.addComponent<RecordingComponent>(log, "boat").onAwake = [&] {
      log.push_back(root.transform().find("Bobble") ? "bobble found" : "bobble missing");
    };
    GameObject::create("Bobble", &root.transform());
    return root;
  });
  GameObject* first = boat.instantiate({1, 2, 3}, platform::eulerDegrees(0, 90, 0));
  GameObject* second = boat.instantiate();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->transform().position(), platform::Vector3(1, 2, 3));
  EXPECT_EQ(take(log), (Log{"boat.Awake", "bobble found", "boat.OnEnable", "boat.Awake",
                            "bobble found", "boat.OnEnable"}));
  EXPECT_EQ(platform::Prefab().instantiate(), nullptr);
}
