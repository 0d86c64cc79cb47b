// Running tweens allocate nothing per frame.
#include <gtest/gtest.h>

#include <vector>

#include "allocation_counter.h"
#include "platform/engine/tween_facade.h"
#include "tween_fixture.h"

using platform::Axes;
using platform::Tween;
using platform::Vector3;

using TweenAllocations = tween_testing::TweenWorld;

TEST_F(TweenAllocations, NoneWhileTweensRun) {
  std::vector<platform::GameObject*> objects;
  float sink = 0.0f;
  for (int i = 0; i < 20; ++i) {
    auto& o = object();
    auto& swatch = o.addComponent<tween_testing::Swatch>();
    auto& speaker = o.addComponent<tween_testing::Speaker>();
    Tween::moveLocalTo(o, Axes::Y, 20.0f, 0.75f).setLoopPingPong();
    Tween::rotateLocalTo(o, {0, 90, 0}, 1.0f).setLoopRestart();
    Tween::alphaTo(swatch, 0.0f, 1.0f).setLoopPingPong();
    Tween::volumeTo(speaker, 0.0f, 1.0f).setLoopPingPong();
    Tween::value(o, 0, 1, 1.0f, [&sink](float v) { sink += v; }).setLoopPingPong();
    Tween::movePath(o, {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}, {0, 0, 0}}, 2.0f)
        .setOrientToPath()
        .setLoopRestart();
  }
  world.tweens().update(tween_testing::kFrame);  // new tweens join the running list

  allocation_counter::start();
  for (int frame = 0; frame < 200; ++frame) world.tweens().update(tween_testing::kFrame);
  EXPECT_EQ(allocation_counter::stop(), 0);
  EXPECT_EQ(world.tweens().activeCount(), 120u);
  EXPECT_GT(sink, 0.0f);
}
