// The on-screen controls drive the level controller: held steering, the lever, pause.
#include <gtest/gtest.h>

#include "level/ShipController.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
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
