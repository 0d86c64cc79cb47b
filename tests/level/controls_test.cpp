// The steering-wheel widget and the gear lever's spring back to stop.
#include <gtest/gtest.h>

#include "level/ResetValue.h"
#include "level/SteeringWheel.h"
#include "level_scene.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

using level_test::LevelScene;

namespace {

class WheelWidget : public testing::Test {
 protected:
  WheelWidget() {
    platform::GameObject& image = platform::GameObject::create("Wheel");
    image.addComponent<platform::RectTransform>().place({0.0f, 0.0f}, {300.0f, 300.0f},
                                                        {200.0f, 200.0f});
    image.addComponent<platform::Image>();
    wheel = &platform::GameObject::create("SteerWidget").addComponent<level::SteeringWheel>();
    wheel->UI_Element = image;
    world.step(0.0f);
    events = image.getComponent<platform::EventTrigger>();
  }

  // A pointer event at `offset` pixels from the wheel's centre.
  platform::PointerEvent at(float x, float y) const {
    platform::PointerEvent e;
    e.position = wheel->centerPoint + platform::Vector2{x, y};
    return e;
  }
  // Drags one full clockwise turn from the top. The bottom point lies just right of the centre:
  // a pointer exactly below it counts as the left half, where the wheel turns the other way.
  void turnClockwise() {
    for (auto [x, y] :
         {std::pair{100.0f, 0.0f}, {0.01f, -100.0f}, {-100.0f, 0.0f}, {0.0f, 100.0f}}) {
      events->OnDrag(at(x, y));
    }
  }

  platform::World world;
  level::SteeringWheel* wheel = nullptr;
  platform::EventTrigger* events = nullptr;
};

TEST_F(WheelWidget, TurnsWithTheFingerUpToSevenHundredDegreesAndIgnoresTheHub) {
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(wheel->centerPoint, (platform::Vector2{300.0f, 300.0f}));
  events->OnPointerDown(at(0.0f, 100.0f));
  EXPECT_TRUE(wheel->wheelBeingHeld);
  events->OnDrag(at(100.0f, 0.0f));
  EXPECT_NEAR(wheel->GetAngle(), 90.0f, 1e-3);
  events->OnDrag(at(0.01f, -100.0f));
  events->OnDrag(at(-100.0f, 0.0f));
  EXPECT_NEAR(wheel->GetAngle(), 270.0f, 1e-2) << "the left half keeps turning clockwise";

  // Within 20 pixels of the hub the wheel does not turn.
  events->OnDrag(at(0.0f, 15.0f));
  EXPECT_NEAR(wheel->GetAngle(), 270.0f, 1e-2);

  turnClockwise();
  turnClockwise();
  EXPECT_EQ(wheel->GetAngle(), 700.0f);
  EXPECT_EQ(wheel->GetClampedValue(), 1.0f);
}

TEST_F(WheelWidget, SpringsBackAtThreeHundredDegreesPerSecondOnceReleased) {
  events->OnPointerDown(at(0.0f, 100.0f));
  events->OnDrag(at(100.0f, 0.0f));
  world.step(0.25f);
  EXPECT_NEAR(wheel->GetAngle(), 90.0f, 1e-3) << "held, it stays";
  events->OnPointerUp(at(100.0f, 0.0f));
  EXPECT_FALSE(wheel->wheelBeingHeld);
  world.step(0.1f);
  EXPECT_NEAR(wheel->GetAngle(), 60.0f, 1e-3);
  EXPECT_NEAR(wheel->UI_Element->transform().localRotation().z,
              platform::eulerDegrees(0.0f, 0.0f, -60.0f).z, 1e-4);
  world.step(0.3f);
  EXPECT_EQ(wheel->GetAngle(), 0.0f) << "it snaps to rest rather than passing it";
}

TEST(GearLever, LettingGoSpringsItBackToStop) {
  LevelScene level;
  level.lever->gameObject().addComponent<level::ResetValue>(level.state());
  level.frames(1);
  level.lever->setValue(0.0f);
  level.lever->OnPointerUp(platform::PointerEvent{});
  EXPECT_EQ(level.lever->value(), 2.0f);
}

}  // namespace
