// Timed steps: delays in scaled time, order, cancelling, repeating, owners that go away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world.h"

using platform::Component;
using platform::GameObject;
using platform::World;

namespace {

class Named : public Component {
 public:
  explicit Named(std::vector<std::string>& log) : log_(log) {
    bindOperation("LevelWin", [this] { log_.push_back("LevelWin"); });
    bindOperation("Tick", [this] { log_.push_back("Tick"); });
  }

 private:
  std::vector<std::string>& log_;
};

}  // namespace

TEST(TimedSteps, RunAfterTheirDelayInOrderAndHoldAtTimeScaleZero) {
  std::vector<std::string> log;
  World world;
  auto& c = world.createObject("gm").addComponent<Named>(log);
  c.Invoke([&] { log.push_back("second"); }, 0.1f);
  c.Invoke("LevelWin", 0.05f);
  c.Invoke([&] { log.push_back("third"); }, 0.1f);

  for (int i = 0; i < 2; ++i) world.step(0.02f);
  EXPECT_TRUE(log.empty());
  world.setTimeScale(0.0f);
  for (int i = 0; i < 100; ++i) world.step(0.02f);
  EXPECT_TRUE(log.empty());
  world.setTimeScale(1.0f);
  world.step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"LevelWin"}));
  world.step(0.02f);
  world.step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"LevelWin", "second", "third"}));
}

TEST(TimedSteps, CancelRepeatAndUnknownNames) {
  std::vector<std::string> log;
  World world;
  auto& c = world.createObject("gm").addComponent<Named>(log);
  c.InvokeRepeating("Tick", 0.02f, 0.04f);
  c.Invoke("LevelWin", 0.1f);
  c.Invoke("NoSuchOperation", 0.0f);
  EXPECT_TRUE(c.IsInvoking("Tick"));
  EXPECT_FALSE(c.IsInvoking("NoSuchOperation"));

  for (int i = 0; i < 5; ++i) world.step(0.02f);  // t = 0.1: ticks at 0.02, 0.06, 0.10
  c.CancelInvoke("Tick");
  for (int i = 0; i < 5; ++i) world.step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"Tick", "Tick", "Tick", "LevelWin"}));

  c.Invoke("LevelWin", 0.02f);
  c.CancelInvoke();
  world.step(0.02f);
  EXPECT_EQ(log.size(), 4u);
}

TEST(TimedSteps, WaitWhileTheOwnerIsInactiveAndDropWhenItIsDestroyed) {
  std::vector<std::string> log;
  World world;
  GameObject& o = world.createObject("o");
  auto& c = o.addComponent<Named>(log);
  c.Invoke("LevelWin", 0.02f);
  o.setActive(false);
  for (int i = 0; i < 3; ++i) world.step(0.02f);
  EXPECT_TRUE(log.empty());
  o.setActive(true);
  world.step(0.02f);
  EXPECT_EQ(log.size(), 1u);

  c.Invoke("LevelWin", 0.04f);
  GameObject::destroy(o);
  for (int i = 0; i < 5; ++i) world.step(0.02f);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(world.timers().size(), 0u);
}
