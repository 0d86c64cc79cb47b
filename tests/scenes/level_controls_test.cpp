// The on-screen controls drive the level controller: held steering, the lever, pause.
#include <gtest/gtest.h>

#include "level/GearSystem.h"
#include "level/ShipController.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "running_level.h"
#include "scenes/all_levels/level_ui.h"

namespace {

using scenes_test::RunningLevel;

platform::Vector2 centreOf(platform::GameObject& element) {
  return element.getComponent<platform::RectTransform>()->screenRect().center();
}

TEST(LevelControls, AHeldSteeringButtonSteersEveryFrameUntilReleased) {
  RunningLevel level(2, 1);
  level.run(1);
  level::GameManager& manager = level.manager();
  const platform::Vector2 left = centreOf(level.object(scenes::kLeftButton));
  platform::EventSystem::pointerDown(1, left);
  level.run(2);
  EXPECT_NEAR(manager.SteerValue1, -0.8f, 1e-4f) << "20 units per second, for two frames";
  level.run(2);
  EXPECT_EQ(manager.SteerValue1, -1.5f) << "full lock after 0.075 s of holding";
  level.run(100);
  EXPECT_EQ(manager.SteerValue1, -1.5f);
  const float yaw = level.boat().transform().eulerAngles().y;
  EXPECT_GT(yaw, 180.0f) << "turned to the left";
  EXPECT_LT(yaw, 360.0f);
  platform::EventSystem::pointerUp(1, left);
  EXPECT_EQ(manager.SteerValue1, 0.0f);
  level.run(5);
  EXPECT_EQ(manager.SteerValue1, 0.0f);

  // A right press drops any left steering at once.
  platform::EventSystem::pointerDown(1, centreOf(level.object(scenes::kRightButton)));
  level.run(1);
  EXPECT_NEAR(manager.SteerValue1, 0.4f, 1e-4f);
}

TEST(LevelControls, TheLeverRunsFromFullAheadAtTheTopToReverseAtTheBottomAndSpringsBack) {
  RunningLevel level(2, 1);
  level.run(1);
  platform::GameObject& lever = *level.world().findWithTag("GearBox");
  const platform::Rect track = lever.getComponent<platform::RectTransform>()->screenRect();
  const auto& slider = *lever.getComponent<platform::Slider>();
  const float x = track.center().x;
  const auto& handle =
      *lever.transform().find("Handle")->gameObject().getComponent<platform::RectTransform>();
  platform::EventSystem::pointerDown(1, {x, track.max.y - 1.0f});
  EXPECT_EQ(slider.value(), 0.0f);
  EXPECT_GT(handle.screenRect().max.y, track.max.y - 2.0f) << "the handle sits at the top";
  level.run(50);
  EXPECT_GT(testLevel().mSpeed, 0.25f) << "a second of full ahead";
  platform::EventSystem::pointerMove(1, {x, track.min.y + 1.0f});
  EXPECT_EQ(slider.value(), 3.0f);
  EXPECT_LT(handle.screenRect().min.y, track.min.y + 2.0f) << "the handle sits at the bottom";
  platform::EventSystem::pointerUp(1, {x, track.min.y + 1.0f});
  EXPECT_EQ(slider.value(), 2.0f);
}

TEST(LevelControls, PauseButtonAndBackKeyPauseTheLevelAndResumeGoesOn) {
  RunningLevel level(2, 1);
  level.run(1);
  level::GameManager& manager = level.manager();
  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kPauseButton));
  EXPECT_TRUE(manager.Pause_UI->activeInHierarchy());
  EXPECT_FALSE(manager.Controls_UI->activeInHierarchy());
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kResumeButton));
  EXPECT_FALSE(manager.Pause_UI->activeInHierarchy());
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);

  platform::Input::pressKey(platform::Key::Back);
  level.run(1);
  platform::Input::releaseKey(platform::Key::Back);
  EXPECT_TRUE(manager.Pause_UI->activeInHierarchy());
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
}

}  // namespace

TEST(LevelControls, ReverseDrawsTheSternCameraIntoTheRearWindowAndAheadPutsItAway) {
  RunningLevel level(2, 1);
  level.run(1);
  platform::GameObject& stern = level.boat().transform().findDeep("CameraBackView")->gameObject();
  const auto& camera = *stern.getComponent<platform::Camera>();
  platform::GameObject& lever = *level.world().findWithTag("GearBox");
  platform::GameObject& window = *lever.getComponent<level::GearSystem>()->BackWindow.get();
  EXPECT_FALSE(camera.isActiveAndEnabled()) << "no extra pass while going ahead";
  auto& slider = *lever.getComponent<platform::Slider>();
  slider.setValue(3.0f);
  level.run(2);
  ASSERT_TRUE(camera.isActiveAndEnabled());
  ASSERT_TRUE(window.activeInHierarchy());
  // The picture lies inside the window's frame, and is a small share of the screen.
  const platform::Rect frame = window.getComponent<platform::RectTransform>()->screenRect();
  const float w = static_cast<float>(platform::Screen::width());
  const float h = static_cast<float>(platform::Screen::height());
  EXPECT_GT(camera.rect.x * w, frame.min.x);
  EXPECT_GT(camera.rect.y * h, frame.min.y);
  EXPECT_LT((camera.rect.x + camera.rect.z) * w, frame.max.x);
  EXPECT_LT((camera.rect.y + camera.rect.w) * h, frame.max.y);
  EXPECT_GT(camera.rect.z * camera.rect.w, 0.0f);
  EXPECT_LT(camera.rect.z * camera.rect.w, 0.15f);
  // It looks astern.
  const platform::Vector3 ahead = level.boat().transform().forward();
  EXPECT_LT(glm::dot(stern.transform().forward(), ahead), -0.9f);
  slider.setValue(2.0f);
  level.run(1);
  EXPECT_FALSE(camera.isActiveAndEnabled());
}

TEST(LevelControls, ThePilotShowsInTheBowViewOnly) {
  RunningLevel level(2, 1);
  level.run(1);
  platform::GameObject& pilot = level.boat().transform().findDeep("Driver")->gameObject();
  EXPECT_FALSE(pilot.activeInHierarchy()) << "the back view at the start";
  // Back view, then top view 1, then the bow view.
  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kCameraButton));
  EXPECT_FALSE(pilot.activeInHierarchy());
  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kCameraButton));
  level.run(2);
  EXPECT_TRUE(pilot.activeInHierarchy());
  // The bow view sits behind the pilot, who is in front of it.
  const platform::Transform& eye = platform::Camera::main()->transform();
  EXPECT_GT(glm::dot(pilot.transform().position() - eye.position(), eye.forward()), 0.5f);
  ASSERT_TRUE(platform::EventSystem::pressByName(scenes::kCameraButton));
  EXPECT_FALSE(pilot.activeInHierarchy());
}
