// The view camera's viewpoints and the hand-over between the view and swipe cameras.
#include <gtest/gtest.h>

#include "camera_rig.h"

using cameras_test::CameraRig;
using cameras_test::looksAt;
using cameras_test::near;
using platform::Vector3;

namespace {

TEST(ViewCamera, CameraSwitchStepsThroughTheFourViewpointsAndLeavesTheStartViewForTheFirst) {
  struct Case {
    int from;
    int to;
  };
  const Case cases[] = {{5, 1}, {4, 1}, {1, 2}, {2, 3}, {3, 4}};
  CameraRig rig;
  for (const Case& c : cases) {
    testLevel().camviewvalue = c.from;
    rig.cameras.view->CameraSwitch();
    EXPECT_EQ(testLevel().camviewvalue, c.to) << "from " << c.from;
  }
}

TEST(ViewCamera, TheLevelOpensInTheBackViewWithTheViewCameraDriving) {
  CameraRig rig;
  rig.frames(1);
  EXPECT_EQ(testLevel().camviewvalue, level::LevelState::kBackView);
  EXPECT_TRUE(rig.viewCameraOn());
  EXPECT_FALSE(rig.swipeCameraOn());
  EXPECT_EQ(rig.cameras.manager->Count, 0);
  const platform::Transform& back = rig.anchor("BackCamera");
  EXPECT_TRUE(near(rig.camera().position(), back.position() + Vector3(0.0f, 0.5f, 0.0f)));
  EXPECT_NEAR(std::abs(glm::dot(rig.camera().rotation(), back.rotation())), 1.0f, 1e-5f);
  EXPECT_EQ(rig.camera().parent(), nullptr);
}

TEST(ViewCamera, TheBowViewRidesRigidlyOnTheBowAnchor) {
  CameraRig rig;
  testLevel().camviewvalue = level::LevelState::kBowView;
  rig.frames(1);
  rig.boat->transform().translate({0.0f, 0.0f, 7.0f});
  const platform::Transform& bow = rig.anchor("FrontCam");
  EXPECT_TRUE(near(rig.camera().position(), bow.position()));
  EXPECT_EQ(rig.camera().parent(), &bow);
}

TEST(ViewCamera, TheDoorViewGlidesToTheDoorAnchorLookingAtTheDoor) {
  CameraRig rig;
  rig.frames(1);
  testLevel().camviewvalue = level::LevelState::kDoorView;
  const Vector3 start = rig.camera().position();
  const Vector3 goal = rig.anchor("DoorCamera").position();
  rig.frames(1);
  // Two per second of the way left, over a step of 0.02 s.
  EXPECT_TRUE(near(rig.camera().position(), start + (goal - start) * 0.04f));
  EXPECT_TRUE(looksAt(rig.camera(), rig.door->transform().position()));
  rig.frames(300);
  EXPECT_TRUE(near(rig.camera().position(), goal, 0.01f));
  EXPECT_EQ(rig.camera().parent(), nullptr);
}

TEST(ViewCamera, TheTopViewsLookAtTheBoatFromAboveAndRideOnTheTopAnchor) {
  CameraRig rig;
  rig.frames(1);
  const platform::Transform& loose = rig.cameras.view->Campos->transform();
  EXPECT_EQ(loose.parent(), &rig.boat->transform());
  testLevel().camviewvalue = level::LevelState::kTopView;
  rig.frames(1);
  // Set loose from where it rode on the boat, it then trails the boat's top anchor.
  EXPECT_EQ(loose.parent(), nullptr);
  EXPECT_TRUE(near(loose.position(), rig.anchor("CubeCamera").position()));
  rig.boat->transform().translate({0.0f, 0.0f, 5.0f});
  rig.frames(1);
  const Vector3 cube = rig.anchor("CubeCamera").position();
  EXPECT_TRUE(near(loose.position(), cube - Vector3(0.0f, 0.0f, 5.0f * (1.0f - 0.06f))));
  for (int view : {level::LevelState::kTopView, level::LevelState::kSecondTopView}) {
    testLevel().camviewvalue = view;
    rig.frames(200);
    const platform::Transform& cube = rig.anchor("CubeCamera");
    EXPECT_EQ(rig.camera().parent(), &cube) << view;
    EXPECT_GT(rig.camera().position().y, rig.boat->transform().position().y + 10.0f) << view;
    const Vector3 lookAt = view == level::LevelState::kTopView ? rig.boat->transform().position()
                                                               : rig.anchor("PLAYER").position();
    EXPECT_TRUE(looksAt(rig.camera(), lookAt)) << view;
  }
}

TEST(ViewCamera, ACrashHoldsTheViewCameraStillEvenWhileItIsEnabled) {
  CameraRig rig;
  rig.frames(1);
  testLevel().camviewvalue = level::LevelState::kDoorView;
  rig.cameras.swipe->islevelFial = true;
  const Vector3 before = rig.camera().position();
  rig.frames(50);
  EXPECT_TRUE(rig.viewCameraOn());
  EXPECT_TRUE(near(rig.camera().position(), before, 0.0f));
}

TEST(CameraHandOver, FourPressesRunTheViewCameraThenHandBackToTheSwipeCamera) {
  CameraRig rig;
  rig.frames(1);
  rig.cameras.manager->DoorCloseCam();
  ASSERT_TRUE(rig.swipeCameraOn());
  struct Press {
    int count;
    bool view;
  };
  const Press presses[] = {{1, true}, {2, true}, {3, true}, {0, false}, {1, true}};
  for (const Press& p : presses) {
    rig.cameras.manager->Enable_Camms();
    EXPECT_EQ(rig.cameras.manager->Count, p.count);
    EXPECT_EQ(rig.viewCameraOn(), p.view) << "after count " << p.count;
    EXPECT_NE(rig.viewCameraOn(), rig.swipeCameraOn());
  }
}

TEST(CameraHandOver, TheCameraButtonCyclesTopBowSecondTopAndTheSwipeCamera) {
  CameraRig rig;
  rig.frames(1);
  struct Step {
    int view;
    bool viewCamera;
  };
  const Step steps[] = {{level::LevelState::kTopView, true},
                        {level::LevelState::kBowView, true},
                        {level::LevelState::kSecondTopView, true},
                        {level::LevelState::kDoorView, false},
                        {level::LevelState::kTopView, true}};
  for (const Step& s : steps) {
    rig.cameras.manager->CameraChange();
    rig.frames(1);
    EXPECT_EQ(testLevel().camviewvalue, s.view);
    EXPECT_EQ(rig.viewCameraOn(), s.viewCamera) << "view " << s.view;
  }
}

TEST(CameraHandOver, TheSwipeCameraLeavesTheBoatsAnchorWhenItTakesOver) {
  CameraRig rig;
  testLevel().camviewvalue = level::LevelState::kBowView;
  rig.frames(1);
  ASSERT_NE(rig.camera().parent(), nullptr);
  rig.cameras.manager->DoorCloseCam();
  EXPECT_EQ(rig.camera().parent(), nullptr);
  EXPECT_FALSE(rig.viewCameraOn());
  rig.cameras.manager->DoorOpenCam();
  EXPECT_TRUE(rig.viewCameraOn());
  EXPECT_FALSE(rig.swipeCameraOn());
}

}  // namespace
