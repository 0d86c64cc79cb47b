// Tween timing: scaled time, delays, start values, completion order, chains and loops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/tween_facade.h"
#include "tween_fixture.h"

using platform::Axes;
using platform::Component;
using platform::Ease;
using platform::Tween;
using platform::Vector3;

namespace {

using TweenTiming = tween_testing::TweenWorld;

float x(platform::GameObject& o) {
  return o.transform().localPosition().x;
}

}  // namespace

TEST_F(TweenTiming, TimeScaleZeroHoldsRunningAndDelayedTweens) {
  auto& board = object("board");
  auto& hand = object("hand");
  int done = 0;
  Tween::moveLocalTo(board, Axes::X, 10.0f, 1.0f).setEase(Ease::Linear).setOnComplete([&] {
    ++done;
  });
  Tween::moveLocalTo(hand, Axes::X, 10.0f, 0.5f).setDelay(0.6f).setEase(Ease::Linear);

  run(0.5f);
  EXPECT_NEAR(x(board), 5.0f, 1e-4f);
  world.setTimeScale(0.0f);
  // 150 frames go by without any game time, so neither the running tween nor the hand's delay may
  // advance.
  run(3.0f);
  EXPECT_NEAR(x(board), 5.0f, 1e-4f);
  EXPECT_EQ(x(hand), 0.0f);
  EXPECT_EQ(done, 0);

  world.setTimeScale(1.0f);
  run(0.5f);
  EXPECT_FLOAT_EQ(x(board), 10.0f);
  EXPECT_EQ(done, 1);
  // 1 s of game time has passed: 0.6 s of it was delay, which leaves 0.4 s of the 0.5 s move, so x
  // = 8.
  EXPECT_NEAR(x(hand), 0.0f + 10.0f * 0.4f / 0.5f, 1e-3f);
}

TEST_F(TweenTiming, DelayHoldsTheTargetAndTheStartValueIsReadWhenItEnds) {
  auto& door = object("door");
  auto handle = Tween::moveLocalTo(door, Axes::X, 10.0f, 1.0f).setDelay(0.5f).setEase(Ease::Linear);
  run(0.2f);
  EXPECT_EQ(x(door), 0.0f);
  door.transform().setLocalPosition({4.0f, 0.0f, 0.0f});  // moved by someone else meanwhile
  run(0.3f);
  EXPECT_FLOAT_EQ(x(door), 4.0f);
  run(0.5f);
  // Half way from 4 to 10 is 7; a start value read when the tween was made would give 5 here.
  EXPECT_NEAR(x(door), 7.0f, 1e-3f);
  handle.setDelay(5.0f);  // too late: the tween has started
  run(0.5f);
  EXPECT_FLOAT_EQ(x(door), 10.0f);
  EXPECT_FALSE(handle.isRunning());
}

TEST_F(TweenTiming, ZeroLengthTweensJumpAfterTheirDelay) {
  auto& door = object("door");
  Tween::scaleTo(door, Axes::Y, 0.76f, 0.0f).setDelay(0.5f);
  run(0.48f);
  EXPECT_EQ(door.transform().localScale().y, 1.0f);
  run(0.02f);
  EXPECT_FLOAT_EQ(door.transform().localScale().y, 0.76f);
}

namespace {

// Starts tweens from Update and a timed step, and notes what LateUpdate of the same frame sees.
class Starter : public Component {
 public:
  std::vector<float> scaleSeenLate;
  // Stays negative until the completion has run, which is how the test tells not yet from arrived.
  double arrivedAt = -1.0;

  void Start() override {
    // The delayed call makes its tween outside Update, to check that one made there also counts
    // its time from that same frame.
    Invoke(
        [this] {
          Tween::moveLocalTo(gameObject(), Axes::X, 1.0f, 6.74f)
              .setEase(Ease::Linear)
              .setOnComplete([this] { arrivedAt = world().time(); });
        },
        1.0f);
  }
  void Update() override {
    if (!started_) Tween::scaleTo(gameObject(), Vector3(0.0f), 0.0f);
    started_ = true;
  }
  void LateUpdate() override { scaleSeenLate.push_back(transform().localScale().x); }

 private:
  bool started_ = false;
};

}  // namespace

TEST_F(TweenTiming, TweensStartInTheFrameThatMakesThem) {
  auto& passenger = object("passenger");
  auto& starter = passenger.addComponent<Starter>();
  world.step(tween_testing::kFrame);
  // The zero-length tween made in Update lands before LateUpdate of that frame.
  ASSERT_EQ(starter.scaleSeenLate.size(), 1u);
  EXPECT_EQ(starter.scaleSeenLate[0], 0.0f);
  run(7.72f);
  // 387 frames have passed here, which is 7.74 s. The move made at 1.02 s needs 337 more frames
  // and so ends with frame 51 + 337 = 388.
  EXPECT_LT(starter.arrivedAt, 0.0);
  run(0.02f);
  EXPECT_NEAR(starter.arrivedAt, 7.76, 1e-4);  // made in the frame of t = 1.02 s, plus 6.74 s
}

TEST_F(TweenTiming, CompletionsRunInOrderOnceAfterTheLastValueAndCanChain) {
  std::vector<std::string> log;
  auto& a = object("a");
  auto& b = object("b");
  auto& c = object("c");
  // a is made first but lasts longest, so the log must follow the end times and not the order of
  // making.
  Tween::moveLocalTo(a, Axes::X, 3.0f, 0.3f).setOnComplete([&] {
    // The cast cuts decimals off, so a value even slightly under 3 would be logged as 2: the end
    // value has to be written before this runs.
    log.push_back("a at " + std::to_string(static_cast<int>(x(a))));
    // Chained: starts in the frame the first one ends and runs its full time from there.
    Tween::moveLocalTo(a, Axes::X, 5.0f, 0.5f).setEase(Ease::Linear).setOnComplete([&] {
      // to_string rounds to six decimals before the cut to four characters, so a small float error
      // in the time still reads 0.80.
      log.push_back("a again at " + std::to_string(world.time()).substr(0, 4));
    });
  });
  Tween::moveLocalTo(b, Axes::X, 1.0f, 0.1f).setOnComplete([&] { log.push_back("b"); });
  Tween::moveLocalTo(c, Axes::X, 2.0f, 0.2f).setOnComplete([&] { log.push_back("c"); });

  run(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a at 3"}));
  run(0.48f);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_NEAR(x(a), 3.0f + 2.0f * 0.48f / 0.5f, 1e-3f);
  run(0.02f);
  // A further second shows that no completion runs twice.
  run(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a at 3", "a again at 0.80"}));
  EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(TweenTiming, PingPongGoesThereAndBackThenEndsAtTheStart) {
  auto& hand = object("hand");
  int done = 0;
  auto handle = Tween::moveLocalTo(hand, Axes::X, 10.0f, 1.0f)
                    .setEase(Ease::Linear)
                    .setDelay(0.5f)
                    .setLoopPingPong(2)
                    .setOnComplete([&] { ++done; });
  // Samples half a second apart, starting after the delay. The two trips are four legs of 1 s, and
  // the 0 in the middle is followed at once by 5: the delay is not repeated between trips.
  const float expected[] = {5.0f, 10.0f, 5.0f, 0.0f, 5.0f, 10.0f, 5.0f};
  run(0.5f);
  for (float e : expected) {
    run(0.5f);
    EXPECT_NEAR(x(hand), e, 1e-3f);
  }
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(handle.isRunning());
  run(0.5f);
  EXPECT_FLOAT_EQ(x(hand), 0.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(handle.isRunning());
}

TEST_F(TweenTiming, EndlessPingPongAndRestartLoopsKeepTheirPhase) {
  auto& pingPong = object("ping");
  auto& restart = object("restart");
  bool done = false;
  auto forever = Tween::moveLocalTo(pingPong, Axes::X, 10.0f, 1.0f)
                     .setEase(Ease::Linear)
                     .setLoopPingPong()
                     .setOnComplete([&] { done = true; });
  Tween::moveLocalTo(restart, Axes::X, 10.0f, 1.0f).setEase(Ease::Linear).setLoopRestart(3);
  // 2.5 s is the middle of the third and last pass, hence 5. After it ends at 3 s the target stays
  // at 10 rather than going back to 0.
  run(2.5f);
  EXPECT_NEAR(x(restart), 5.0f, 1e-3f);
  run(8.74f);  // t = 11.24: the ping-pong is 0.24 s into a backward leg
  // Eleven legs of 1 s are done, so the twelfth runs backward: 10 - 0.24 * 10 = 7.6.
  EXPECT_NEAR(x(pingPong), 7.6f, 1e-2f);
  EXPECT_FLOAT_EQ(x(restart), 10.0f);
  EXPECT_TRUE(forever.isRunning());
  EXPECT_FALSE(done);
  EXPECT_EQ(world.tweens().activeCount(), 1u);
}
