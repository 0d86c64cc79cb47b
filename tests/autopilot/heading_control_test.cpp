// Heading arithmetic and the steering choice, with the turn that carries on after a release.
#include <gtest/gtest.h>

#include "app/autopilot/heading_control.h"

namespace {

using app::SteerSide;

TEST(HeadingControl, WrapsAndMeasuresHeadings) {
  EXPECT_FLOAT_EQ(app::wrapDegrees(190.0f), -170.0f);
  EXPECT_FLOAT_EQ(app::wrapDegrees(-190.0f), 170.0f);
  EXPECT_FLOAT_EQ(app::wrapDegrees(540.0f), 180.0f);
  EXPECT_NEAR(app::headingOf({0.0f, 0.0f, 1.0f}), 0.0f, 1e-5f);
  EXPECT_NEAR(app::headingOf({1.0f, 0.0f, 0.0f}), 90.0f, 1e-5f);
  EXPECT_NEAR(app::headingOf({-1.0f, 0.0f, 0.0f}), -90.0f, 1e-5f);
}

struct SteerCase {
  float error, yawRate;
  SteerSide side;
};

TEST(HeadingControl, SteersTowardTheErrorLeftAfterTheTurnCarriesOn) {
  const SteerCase cases[] = {
      {30.0f, 0.0f, SteerSide::Right}, {-30.0f, 0.0f, SteerSide::Left},
      {0.5f, 0.0f, SteerSide::None},   {10.0f, 15.0f, SteerSide::None},
      {10.0f, 40.0f, SteerSide::Left}, {-10.0f, -40.0f, SteerSide::Right},
  };
  for (const SteerCase& c : cases) {
    EXPECT_EQ(app::steerToward(c.error, c.yawRate), c.side) << c.error << " " << c.yawRate;
  }
}

}  // namespace
