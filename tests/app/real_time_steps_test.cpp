// A window's frame steps: whole quanta that keep up with real time, and stalls dropped beyond the
// longest step the world counts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/real_time_steps.h"
#include "platform/engine/time.h"

namespace {

using app::RealTimeSteps;

bool wholeQuanta(double step) {
  const double quanta = step / RealTimeSteps::kQuantum;
  return quanta == std::floor(quanta);
}

TEST(RealTimeSteps, StepsAreWholeQuantaThatKeepUpWithRealTime) {
  RealTimeSteps steps;
  double real = 0.0;
  for (int i = 0; i < 2000; ++i) {
    // Frames round 120 a second, some a little long, some a little short.
    real += 1.0 / 120.0 + 0.0007 * std::sin(i * 0.7);
    const double step = steps.next(real);
    ASSERT_TRUE(wholeQuanta(step)) << i;
    ASSERT_GE(step, 0.0) << i;
    ASSERT_LE(std::abs(steps.gameSeconds() - real), RealTimeSteps::kQuantum / 2) << i;
  }
}

TEST(RealTimeSteps, AStallStepsTheLongestStepAndTheFramesAfterItStepTheirOwnTime) {
  struct Case {
    double stall;  // real seconds of the long frame
  };
  const double longest = RealTimeSteps::longestStep();
  ASSERT_TRUE(wholeQuanta(longest));
  ASSERT_LE(longest, static_cast<double>(platform::Time::kMaximumDeltaTime));
  ASSERT_GT(longest,
            static_cast<double>(platform::Time::kMaximumDeltaTime) - RealTimeSteps::kQuantum);
  for (const Case c : {Case{0.4}, Case{1.5}, Case{120.0}}) {
    RealTimeSteps steps;
    const double frame = 1.0 / 64.0;
    EXPECT_EQ(steps.next(frame), frame);
    EXPECT_EQ(steps.next(frame + c.stall), longest) << c.stall;
    // Back to real time, with no catching up on what the stall dropped.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(steps.next(frame + c.stall + i * frame), frame);
    EXPECT_EQ(steps.gameSeconds(), frame + longest + 3 * frame);
  }
}

TEST(RealTimeSteps, WhatRoundingSteppedAheadIsHeldBackNeverSteppedBelowZero) {
  constexpr double q = RealTimeSteps::kQuantum;
  RealTimeSteps steps;
  EXPECT_EQ(steps.next(0.0), 0.0);
  EXPECT_EQ(steps.next(1.5 * q), 2 * q);
  // The clock read the same again: half a quantum behind the steps already.
  EXPECT_EQ(steps.next(1.5 * q), 0.0);
  EXPECT_EQ(steps.next(1.6 * q), 0.0);
  EXPECT_EQ(steps.next(4.0 * q), 2 * q);
}

}  // namespace
