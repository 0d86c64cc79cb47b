// The swipe camera: where a drag may start, the decaying impulses, the height clamp, the orbit.
#include <gtest/gtest.h>

#include "camera_rig.h"

using cameras_test::CameraRig;
using cameras_test::kHeight;
using cameras_test::kWidth;
using cameras_test::near;
using platform::Input;
using platform::Vector2;
using platform::Vector3;

namespace {

// The rig with the swipe camera driving.
struct SwipeRig : CameraRig {
  SwipeRig() {
    frames(1);
    cameras.manager->DoorCloseCam();
    frames(1);
  }
  presentation::CraneCameraControl& swipe() const { return *cameras.swipe; }
  // A finger down at `from`, moved by `by` over `steps` frames, not yet lifted.
  void drag(Vector2 from, Vector2 by, int steps) {
    Input::touchDown(0, from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      Input::touchMove(0, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
      frames(1);
    }
  }
  void lift() {
    Input::touchUp(0, Input::getTouch(0).position);
    frames(1);
  }
};

constexpr float kW = static_cast<float>(kWidth);
constexpr float kH = static_cast<float>(kHeight);

TEST(SwipeBand, ADragMovesTheCameraOnlyWhenItStartsStrictlyInsideTheBand) {
  struct Case {
    Vector2 start;
    bool moves;
  };
  const Case cases[] = {
      {{0.4f * kW, 0.5f * kH}, true},
      {{kW / 3.0f - 1.0f, 0.5f * kH}, false},  // left of one third
      {{kW / 3.0f, 0.5f * kH}, false},         // on the edge
      {{0.5f * kW + 1.0f, 0.5f * kH}, false},  // right of one half
      {{0.4f * kW, 0.125f * kH}, false},       // on the lower edge
      {{0.4f * kW, 0.95f * kH}, false},        // above nine tenths
  };
  for (const Case& c : cases) {
    SwipeRig rig;
    const float height = rig.swipe().height;
    rig.drag(c.start, {40.0f, 20.0f}, 4);
    rig.lift();
    EXPECT_EQ(rig.swipe().rotationOffSet.y != 0.0f, c.moves) << c.start.x << ", " << c.start.y;
    EXPECT_EQ(rig.swipe().height != height, c.moves) << c.start.x << ", " << c.start.y;
  }
}

TEST(SwipeBand, ADragStartedInsideGoesOnWhereverTheFingerGoes) {
  SwipeRig rig;
  rig.drag({0.45f * kW, 0.5f * kH}, {0.0f, 0.0f}, 1);
  EXPECT_TRUE(rig.swipe().isSingleTouch);
  Input::touchMove(0, {0.95f * kW, 0.5f * kH});  // far right of the band
  rig.frames(1);
  EXPECT_NEAR(rig.swipe().xOffset, 0.5f * kW * 0.1f * 0.9f, 1e-3f);
  Input::touchMove(0, {0.9f * kW, 0.5f * kH});
  rig.frames(1);
  EXPECT_LT(rig.swipe().xOffset, 0.0f);
  rig.lift();
  EXPECT_FALSE(rig.swipe().isSingleTouch);
}

TEST(SwipeBand, TheBandFollowsTheScreenSize) {
  SwipeRig rig;
  EXPECT_FLOAT_EQ(rig.swipe().XTouchSwipeLowerLimit, kW / 3.0f);
  EXPECT_FLOAT_EQ(rig.swipe().XTouchSwipeHighrLimit, 0.5f * kW);
  EXPECT_FLOAT_EQ(rig.swipe().YTouchSwipeLowerLimit, 0.125f * kH);
  EXPECT_FLOAT_EQ(rig.swipe().YTouchSwipeHigherLimit, 0.9f * kH);
  platform::Screen::setSize(600, 400);
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.swipe().XTouchSwipeHighrLimit, 300.0f);
  EXPECT_FLOAT_EQ(rig.swipe().YTouchSwipeHigherLimit, 360.0f);
}

TEST(SwipeImpulses, DraggingFarUpOrDownKeepsTheHeightWithinTwoAndTen) {
  for (float direction : {1.0f, -1.0f}) {
    SwipeRig rig;
    Input::touchDown(0, {0.4f * kW, 0.5f * kH});
    rig.frames(1);
    float lowest = rig.swipe().height;
    float highest = lowest;
    for (int i = 1; i <= 30; ++i) {
      Input::touchMove(0, {0.4f * kW, 0.5f * kH + direction * 25.0f * static_cast<float>(i)});
      rig.frames(1);
      lowest = std::min(lowest, rig.swipe().height);
      highest = std::max(highest, rig.swipe().height);
    }
    rig.lift();
    rig.frames(30);
    EXPECT_GE(lowest, presentation::CraneCameraControl::kLowestHeight);
    EXPECT_LE(highest, presentation::CraneCameraControl::kHighestHeight);
    // Dragging up lowers the camera, dragging down raises it, as far as the clamp allows.
    EXPECT_FLOAT_EQ(rig.swipe().height, direction > 0.0f
                                            ? presentation::CraneCameraControl::kLowestHeight
                                            : presentation::CraneCameraControl::kHighestHeight);
  }
}

TEST(SwipeImpulses, AfterTheFingerLiftsTheYawKeepsTurningByNineTenthsLessEachFrame) {
  SwipeRig rig;
  rig.drag({0.4f * kW, 0.5f * kH}, {60.0f, 0.0f}, 3);
  rig.lift();
  float last = rig.swipe().rotationOffSet.y;
  float previousTurn = 0.0f;
  for (int frame = 0; frame < 5; ++frame) {
    rig.frames(1);
    const float turn = rig.swipe().rotationOffSet.y - last;
    last = rig.swipe().rotationOffSet.y;
    EXPECT_LT(turn, 0.0f) << frame;  // dragging right turns the camera the other way
    if (frame > 0) {
      EXPECT_NEAR(turn, previousTurn * 0.9f, 1e-4f) << frame;
    }
    previousTurn = turn;
  }
}

TEST(SwipeFollow, TheCameraSettlesBehindTheBoatAtItsHeightAndLooksJustAboveIt) {
  SwipeRig rig;
  rig.swipe().distance = 20.0f;
  rig.swipe().height = 6.0f;
  rig.frames(600);
  const Vector3 boat = rig.boat->transform().position();
  EXPECT_TRUE(near(rig.camera().position(), boat + Vector3(0.0f, 6.0f, -20.0f), 0.05f));
  EXPECT_TRUE(cameras_test::looksAt(rig.camera(), boat + Vector3(0.0f, 1.2f, 0.0f)));
}

TEST(SwipeFollow, ACrashTurnsTheCameraRoundTheBoatAtFortyDegreesASecond) {
  SwipeRig rig;
  rig.frames(300);
  rig.swipe().islevelFial = true;
  const Vector3 boat = rig.boat->transform().position();
  const Vector3 before = rig.camera().position() - boat;
  rig.frames(50);  // one second
  const Vector3 after = rig.camera().position() - boat;
  EXPECT_NEAR(glm::length(after), glm::length(before), 1e-3f);
  const float turned = glm::degrees(std::atan2(after.x, after.z) - std::atan2(before.x, before.z));
  EXPECT_NEAR(std::abs(std::remainder(turned, 360.0f)), 40.0f, 0.01f);
  EXPECT_TRUE(cameras_test::looksAt(rig.camera(), boat));
}

}  // namespace
