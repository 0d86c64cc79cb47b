// Ease curves at fixed fractions, and the default ease of a running tween.
#include <gtest/gtest.h>

#include "platform/engine/tween_ease.h"
#include "platform/engine/tween_facade.h"
#include "tween_fixture.h"

using platform::Ease;
using platform::Tween;

TEST(Eases, MatchTheirCurvesAtFixedFractions) {
  struct EaseCase {
    Ease ease;
    float at[5];  // values at t = 0, 0.25, 0.5, 0.75, 1
  };
  const EaseCase cases[] = {
      {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
      {Ease::OutExpo, {0.0f, 0.82322f, 0.96875f, 0.99448f, 1.0f}},
      {Ease::OutBack, {0.0f, 0.81741f, 1.08770f, 1.06414f, 1.0f}},
      {Ease::Spring, {0.0f, 0.66334f, 1.05102f, 0.98635f, 1.0f}},
  };
  const float fractions[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (const auto& c : cases) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(platform::easeFraction(c.ease, fractions[i]), c.at[i], 1e-4f)
          << static_cast<int>(c.ease) << " at " << fractions[i];
    }
    // Ends are exact, so a finished tween sits on its target.
    EXPECT_EQ(platform::easeFraction(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(platform::easeFraction(c.ease, 2.0f), 1.0f);
    EXPECT_EQ(platform::easeFraction(c.ease, -1.0f), 0.0f);
  }
  EXPECT_NEAR(platform::easeFraction(Ease::OutExpo, 0.1f), 0.5f, 1e-6f);
}

using DefaultEase = tween_testing::TweenWorld;

TEST_F(DefaultEase, IsTheExponentialEaseOut) {
  auto& board = object();
  Tween::moveLocalTo(board, {100.0f, 0.0f, 0.0f}, 1.0f);
  run(0.5f);
  EXPECT_NEAR(board.transform().localPosition().x, 96.875f, 0.01f);
}
