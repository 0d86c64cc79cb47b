// The driver's map of the shallows: margins, segments that graze a box, the way round one, and
// the shortest way through several.
#include <gtest/gtest.h>

#include <vector>

#include "app/autopilot/border_map.h"

namespace {

using app::BorderMap;
using app::RouteFinder;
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

// Follows the route's waypoints from `from` until it reaches `to`, each leg clear; the waypoints
// passed on the way.
std::vector<Vector3> follow(const RouteFinder& routes, Vector3 from, Vector3 to) {
  std::vector<Vector3> passed;
  for (int leg = 0; leg < 10; ++leg) {
    const auto next = routes.next(from, to);
    if (!next) break;
    EXPECT_TRUE(routes.clear(from, *next));
    passed.push_back(*next);
    if (*next == to) break;
    from = *next;
  }
  return passed;
}

// A breakwater with a gap from x -5 to 5 (z 0..10), long enough that the way round its ends is
// much longer than the way through the gap.
BorderMap breakwater() {
  return BorderMap({{{-1000.0f, 0.0f}, {-5.0f, 10.0f}}, {{5.0f, 0.0f}, {1000.0f, 10.0f}}});
}

TEST(RouteFinder, HeadsStraightForAGoalInOpenWater) {
  const RouteFinder routes(breakwater(), 1.0f);
  const Vector3 goal{30.0f, 0.0f, 40.0f};
  EXPECT_EQ(routes.next({-20.0f, 0.0f, 20.0f}, goal), goal);
}

TEST(RouteFinder, GoesThroughTheGapInABreakwater) {
  const RouteFinder routes(breakwater(), 1.0f);
  const Vector3 goal{20.0f, 0.0f, 40.0f};
  EXPECT_FALSE(routes.clear({20.0f, 0.0f, -30.0f}, goal));
  const std::vector<Vector3> passed = follow(routes, {20.0f, 0.0f, -30.0f}, goal);
  ASSERT_FALSE(passed.empty());
  EXPECT_EQ(passed.back(), goal);
  // Into the gap south of the breakwater, keeping the margin from both sides.
  EXPECT_GT(passed.front().x, -5.0f + 1.0f);
  EXPECT_LT(passed.front().x, 5.0f - 1.0f);
  EXPECT_LT(passed.front().z, 0.0f);
}

TEST(RouteFinder, FindsNoWayIntoAClosedBasin) {
  // Four quays round a basin from x -20 to 20, z 35 to 65.
  const RouteFinder routes(BorderMap({{{-25.0f, 30.0f}, {25.0f, 35.0f}},
                                      {{-25.0f, 65.0f}, {25.0f, 70.0f}},
                                      {{-25.0f, 35.0f}, {-20.0f, 65.0f}},
                                      {{20.0f, 35.0f}, {25.0f, 65.0f}}}),
                           1.0f);
  EXPECT_FALSE(routes.next({0.0f, 0.0f, -30.0f}, {0.0f, 0.0f, 50.0f}).has_value());
}

TEST(RouteFinder, ReachesAGoalInTheMarginFromOutsideTheBox) {
  const RouteFinder routes(quay(), 2.0f);
  // Beside the quay's north side, within its margin: straight in from the north, round the quay
  // from the south.
  const Vector3 pier{10.0f, 0.0f, 11.0f};
  EXPECT_EQ(routes.next({10.0f, 0.0f, 30.0f}, pier), pier);
  const std::vector<Vector3> passed = follow(routes, {10.0f, 0.0f, -10.0f}, pier);
  ASSERT_GE(passed.size(), 2u);
  EXPECT_EQ(passed.back(), pier);
  EXPECT_FALSE(quay().inside(passed.front(), 2.0f));
}

}  // namespace
