// UI layout, pointer routing to the topmost element, buttons and whole-number sliders.
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

using namespace platform;

namespace {

struct UiFixture : ::testing::Test {
  World world;
  GameObject& canvas = world.createObject("Canvas");

  UiFixture() {
    Screen::setSize(2560, 1440);
    EventSystem::reset();
    Input::reset();
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().stretch();
  }

  GameObject& element(const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                      GameObject* parent = nullptr) {
    GameObject& o = world.createObject(name, &(parent ? *parent : canvas).transform());
    o.addComponent<RectTransform>().place(anchor, position, size);
    o.addComponent<Image>();
    return o;
  }
};

}  // namespace

TEST_F(UiFixture, CanvasScalesFromTheReferenceResolution) {
  GameObject& box = element("box", {1, 0}, {-100, 100}, {100, 50});
  const Rect r = box.getComponent<RectTransform>()->screenRect();
  // 2560x1440 is twice 1280x720: a 100x50 box 100 units in from the bottom right corner.
  EXPECT_FLOAT_EQ(r.min.x, 2560 - 200 - 100);
  EXPECT_FLOAT_EQ(r.min.y, 200 - 50);
  EXPECT_FLOAT_EQ(r.size().x, 200);
  EXPECT_FLOAT_EQ(r.size().y, 100);

  // A panel popping in at half scale takes what it holds along.
  GameObject& panel = element("panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  GameObject& label = element("label", {0.5f, 0.5f}, {50, 0}, {100, 50}, &panel);
  panel.transform().setLocalScale({0.5f, 0.5f, 1.0f});
  const Rect l = label.getComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(l.size().x, 100);
  EXPECT_FLOAT_EQ(l.center().x, 1280 + 50);
  // At rest, where its text is laid out, it has the size the pop-in ends with.
  const Rect rest = label.getComponent<RectTransform>()->restRect();
  EXPECT_FLOAT_EQ(rest.size().x, 200);
  EXPECT_FLOAT_EQ(rest.center().x, 1280 + 100);
}

TEST_F(UiFixture, EveryScreenShapeHoldsTheWholeReferenceCanvas) {
  struct ShapeCase {
    int width, height;
    float scale;
  };
  const ShapeCase cases[] = {{1280, 720, 1.0f},
                             {2400, 1080, 1.5f},
                             {1024, 768, 0.8f},
                             {800, 450, 0.625f},
                             {720, 1280, 0.5625f}};
  for (const auto& c : cases) {
    Screen::setSize(c.width, c.height);
    EXPECT_FLOAT_EQ(canvas.getComponent<Canvas>()->scaleFactor(), c.scale) << c.width;
  }
}

TEST_F(UiFixture, TheTopmostElementTakesTheClickAndAReleaseElsewhereIsNoClick) {
  int below = 0;
  int above = 0;
  element("below", {0.5f, 0.5f}, {0, 0}, {200, 200})
      .addComponent<Button>()
      .onClick.addListener([&] { ++below; });
  GameObject& top = element("above", {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto& button = top.addComponent<Button>();
  button.onClick.addListener([&] { ++above; });

  EventSystem::pointerDown(0, {1280, 720});
  EventSystem::pointerUp(0, {1280, 720});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);

  EventSystem::pointerDown(0, {1280, 720});
  EventSystem::pointerUp(0, {10, 10});
  EXPECT_EQ(above, 1);

  button.interactable = false;
  EXPECT_FALSE(EventSystem::pressByName("above"));
  top.setActive(false);
  EXPECT_TRUE(EventSystem::pressByName("below"));
  EXPECT_EQ(below, 1);
  EXPECT_FALSE(EventSystem::pressByName("missing"));
}

TEST_F(UiFixture, WholeNumberSliderFollowsTheDragAndReportsChangesOnly) {
  GameObject& lever = element("GearBox", {0.5f, 0.5f}, {0, 0}, {400, 100});
  auto& slider = lever.addComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 3;
  slider.wholeNumbers = true;
  slider.setValue(2);
  std::vector<float> heard;
  slider.onValueChanged.addListener([&](float v) { heard.push_back(v); });

  // The lever spans x 880..1680 on screen.
  EventSystem::pointerDown(1, {1680, 720});
  EventSystem::pointerMove(1, {1670, 720});
  EventSystem::pointerMove(1, {900, 720});
  EventSystem::pointerMove(1, {100, 720});  // past the end: clamped
  EventSystem::pointerUp(1, {100, 720});
  EXPECT_EQ(heard, (std::vector<float>{3, 0}));
  slider.setValue(1.4f);
  EXPECT_EQ(slider.value(), 1);
  EXPECT_EQ(Input::touchCount(), 1);  // the release shows this frame, then goes
  Input::endFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}
