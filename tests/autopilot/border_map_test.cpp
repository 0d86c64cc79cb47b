// The driver's map of the shallows: margins, segments that graze a box, and the way round one.
#include <gtest/gtest.h>

#include "app/autopilot/border_map.h"

namespace {

using app::BorderMap;
using platform::Vector3;

// A quay 20 wide (x 0..20) and 10 deep (z 0..10).
BorderMap quay() {
  return BorderMap({{{0.0f, 0.0f}, {20.0f, 10.0f}}});
}

TEST(BorderMap, CountsTheMarginAsShallows) {
  const BorderMap map = quay();
  EXPECT_TRUE(map.inside({10.0f, 0.0f, 5.0f}, 0.0f));
  EXPECT_FALSE(map.inside({22.0f, 0.0f, 5.0f}, 1.0f));
  EXPECT_TRUE(map.inside({22.0f, 0.0f, 5.0f}, 3.0f));
}

TEST(BorderMap, FindsTheSegmentsThatRunThroughABox) {
  const BorderMap map = quay();
  EXPECT_TRUE(map.blocked({-5.0f, 0.0f, 5.0f}, {25.0f, 0.0f, 5.0f}, 0.0f));
  EXPECT_FALSE(map.blocked({-5.0f, 0.0f, 12.0f}, {25.0f, 0.0f, 12.0f}, 1.0f));
  EXPECT_TRUE(map.blocked({-5.0f, 0.0f, 12.0f}, {25.0f, 0.0f, 12.0f}, 3.0f));
  // A boat already in the shallows is not held there by them.
  EXPECT_FALSE(map.blocked({10.0f, 0.0f, 5.0f}, {10.0f, 0.0f, 30.0f}, 0.0f));
}

TEST(BorderMap, GoesRoundTheNearerCornerAndStraightWhenClear) {
  const BorderMap map = quay();
  const Vector3 clear = map.wayTo({-5.0f, 0.0f, 20.0f}, {25.0f, 0.0f, 20.0f}, 2.0f);
  EXPECT_FLOAT_EQ(clear.x, 25.0f);
  EXPECT_FLOAT_EQ(clear.z, 20.0f);
  // From south-west of the quay to its north-east: round its north-west corner, margin and a bit
  // more out.
  const Vector3 via = map.wayTo({-10.0f, 0.0f, 8.0f}, {30.0f, 0.0f, 14.0f}, 2.0f);
  EXPECT_LT(via.x, -2.0f);
  EXPECT_GT(via.z, 12.0f);
  EXPECT_FALSE(map.blocked({-10.0f, 0.0f, 8.0f}, via, 2.0f));
  EXPECT_FALSE(map.blocked(via, {30.0f, 0.0f, 14.0f}, 2.0f));
  // A goal in the shallows (a pier) is headed for as it is.
  const Vector3 pier = map.wayTo({-10.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 5.0f}, 2.0f);
  EXPECT_FLOAT_EQ(pier.x, 1.0f);
}

}  // namespace
