// Keys on the level's controls: each key does what a press of its on-screen control does.
#include <gtest/gtest.h>

#include "level/GameManager.h"
#include "level/ShipController.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "presentation/CameraFollow.h"
#include "running_scene.h"
#include "scenes/all_levels/level_ui.h"

namespace {

using pages_test::RunningScene;
using platform::Input;
using platform::Key;

platform::Slider& lever(RunningScene& level) {
  return *level.object("GearBox").getComponent<platform::Slider>();
}

platform::Vector2 centreOf(platform::GameObject& element) {
  return element.getComponent<platform::RectTransform>()->screenRect().center();
}

TEST(LevelKeys, ASteeringKeyHoldsItsButtonAsAFingerWould) {
  struct SteerCase {
    Key key;
    const char* button;
    float sign;
  };
  const SteerCase cases[] = {{Key::Left, scenes::kLeftButton, -1.0f},
                             {Key::A, scenes::kLeftButton, -1.0f},
                             {Key::Right, scenes::kRightButton, 1.0f},
                             {Key::D, scenes::kRightButton, 1.0f}};
  for (const SteerCase& c : cases) {
    RunningScene level(2);
    level.run(2);
    level::GameManager& manager = level.manager();
    platform::GameObject& button = level.object(c.button);

    // The finger first, for the figures the key must match.
    platform::EventSystem::pointerDown(1, centreOf(button));
    level.run(2);
    const float byFinger = manager.SteerValue1;
    platform::EventSystem::pointerUp(1, centreOf(button));
    ASSERT_EQ(manager.SteerValue1, 0.0f);

    Input::pressKey(c.key);
    level.run(2);
    EXPECT_FLOAT_EQ(manager.SteerValue1, byFinger) << static_cast<int>(c.key);
    EXPECT_NEAR(manager.SteerValue1 * c.sign, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 0.85f) << "pressed look";
    level.run(10);
    EXPECT_FLOAT_EQ(manager.SteerValue1, 1.5f * c.sign);
    Input::releaseKey(c.key);
    level.run(1);
    EXPECT_EQ(manager.SteerValue1, 0.0f) << "released, the steering resets";
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
  }
}

TEST(LevelKeys, ForwardAndBackKeysStepTheLeverAndSpaceSpringsItBackToStop) {
  RunningScene level(2);
  level.run(2);
  platform::Slider& slider = lever(level);
  ASSERT_EQ(slider.value(), 2.0f);
  level.tapKey(Key::W);
  EXPECT_EQ(slider.value(), 1.0f) << "slow ahead";
  level.tapKey(Key::Up);
  EXPECT_EQ(slider.value(), 0.0f) << "full ahead";
  level.tapKey(Key::Up);
  EXPECT_EQ(slider.value(), 0.0f) << "nothing beyond full ahead";
  level.runFor(1.0f);
  EXPECT_GT(testLevel().mSpeed, 0.1f) << "the boat answers the lever";
  level.tapKey(Key::Space);
  EXPECT_EQ(slider.value(), 2.0f);
  level.tapKey(Key::S);
  level.tapKey(Key::Down);
  EXPECT_EQ(slider.value(), 3.0f) << "reverse";
  level.tapKey(Key::Down);
  EXPECT_EQ(slider.value(), 3.0f);
}

TEST(LevelKeys, PausePausesCameraStepsTheViewAndEnterTapsThePageInFront) {
  RunningScene level(2);
  level.run(2);
  const int view = testLevel().camviewvalue;
  level.tapKey(Key::C);
  EXPECT_NE(testLevel().camviewvalue, view) << "the camera button's view step";

  level.tapKey(Key::P);
  EXPECT_TRUE(level.shown("Pause_UI"));
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  // The lever is out of reach while paused, for keys as for fingers.
  level.tapKey(Key::W);
  EXPECT_EQ(lever(level).value(), 2.0f);
  level.tapKey(Key::Enter);
  EXPECT_FALSE(level.shown("Pause_UI"));
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);

  level.tapKey(Key::Back);
  EXPECT_TRUE(level.shown("Pause_UI")) << "the back key pauses";
  level.tapKey(Key::Back);
  EXPECT_FALSE(level.shown("Pause_UI")) << "and resumes";
}

TEST(LevelKeys, EnterTapsTheTutorialPrompt) {
  RunningScene level(1);
  level.runFor(1.1f);
  ASSERT_TRUE(level.shown(scenes::kHelpPrompt));
  ASSERT_EQ(platform::Time::timeScale(), 0.0f);
  level.tapKey(Key::Enter);
  EXPECT_FALSE(level.shown(scenes::kHelpPrompt));
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_TRUE(testLevel().Is_GameStart);
}

}  // namespace
