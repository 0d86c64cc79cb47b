// Laying out the level's UI on a 1280x720 reference canvas.
#include "scenes/all_levels/level_ui.h"

#include "level/GearSystem.h"
#include "level/ResetValue.h"
#include "level/SteeringWheel.h"
#include "platform/ui/canvas.h"
#include "scenes/all_levels/ui_parts.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector4;

const Vector2 kBottomLeft{0.0f, 0.0f};
const Vector2 kBottom{0.5f, 0.0f};
const Vector2 kBottomRight{1.0f, 0.0f};
const Vector2 kTop{0.5f, 1.0f};
const Vector2 kTopRight{1.0f, 1.0f};
const Vector2 kCentre{0.5f, 0.5f};
const Vector4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const Vector2 kLeverSize{120.0f, 360.0f};
const Vector2 kHandleSize{110.0f, 70.0f};
constexpr float kTitleSize = 56.0f;
constexpr float kLineSize = 34.0f;

HoldToRepeat& makeHoldButton(const char* name, GameObject& parent, Vector2 position,
                             const char* sprite) {
  GameObject& button = makeElement(name, parent, kBottomLeft, position, {160.0f, 160.0f});
  addImage(button, sprite);
  return button.addComponent<HoldToRepeat>();
}

platform::Button& makeButton(const char* name, GameObject& parent, Vector2 anchor, Vector2 position,
                             Vector2 size, const char* sprite, const char* caption) {
  GameObject& element = makeElement(name, parent, anchor, position, size);
  addImage(element, sprite);
  if (*caption) makeLabel("Label", element, kCentre, {0.0f, 0.0f}, size, caption, kLineSize);
  return element.addComponent<platform::Button>();
}

// Positions run from full ahead at the top of the track to reverse at the bottom.
void buildGearLever(GameObject& controls, GameObject& backWindow) {
  GameObject& lever = makeElement("GearBox", controls, kBottomRight, {-120.0f, 230.0f}, kLeverSize);
  lever.setTag("GearBox");
  addImage(lever, "panel");
  auto& slider = lever.addComponent<platform::Slider>();
  slider.direction = platform::Slider::Direction::BottomToTop;
  slider.minValue = 3.0f;
  slider.maxValue = 0.0f;
  slider.wholeNumbers = true;
  slider.setValue(2.0f);
  GameObject& handle = makeElement("Handle", lever, kCentre, {0.0f, 0.0f}, kHandleSize);
  addImage(handle, "button").raycastTarget = false;
  auto* handleRect = handle.getComponent<platform::RectTransform>();
  auto placeHandle = [&slider, handleRect](float) {
    handleRect->anchoredPosition.y =
        (slider.normalizedValue() - 0.5f) * (kLeverSize.y - kHandleSize.y);
  };
  slider.onValueChanged.addListener(placeHandle);
  placeHandle(slider.value());
  auto& gears = lever.addComponent<GearSystem>();
  gears.gearSlider = &slider;
  gears.BackWindow = &backWindow;
  lever.addComponent<ResetValue>();
}

void buildControls(GameObject& canvas, LevelUi& ui) {
  GameObject& controls = makeGroup("Controls_UI", canvas);
  ui.controls = &controls;
  ui.left = &makeHoldButton(kLeftButton, controls, {120.0f, 120.0f}, "arrow_left");
  ui.right = &makeHoldButton(kRightButton, controls, {310.0f, 120.0f}, "arrow_right");
  GameObject& wheel =
      makeElement("SteeringWheel", controls, kBottom, {0.0f, 130.0f}, {200.0f, 200.0f});
  wheel.setTag("Steer");
  addImage(wheel, "wheel");
  wheel.addComponent<SteeringWheel>().UI_Element = &wheel;
  ui.steering = {&ui.left->gameObject(), &ui.right->gameObject(), &wheel};
  ui.pauseButton = &makeButton(kPauseButton, controls, kTopRight, {-70.0f, -70.0f},
                               {100.0f, 100.0f}, "pause", "");
  GameObject& backWindow =
      makeElement("BackWindow", controls, kTop, {0.0f, -110.0f}, {360.0f, 180.0f});
  addImage(backWindow, "frame").raycastTarget = false;
  buildGearLever(controls, backWindow);
}

void buildTaskDisplay(GameObject& canvas, LevelUi& ui) {
  GameObject& task = makeGroup("TaskDisplay_UI", canvas);
  ui.taskDisplay = &task;
  ui.taskLine = &makeLabel("TaskTest", task, kTop, {0.0f, -40.0f}, {800.0f, 60.0f}, "", kLineSize);
  ui.starCounter =
      &makeLabel("TargetText", task, kTopRight, {-330.0f, -70.0f}, {280.0f, 60.0f}, "", kLineSize);
}

GameObject& buildPage(const char* name, const char* title, GameObject& canvas) {
  GameObject& page = makePanel(name, canvas, kDim);
  makeLabel("Title", page, kCentre, {0.0f, 160.0f}, {900.0f, 90.0f}, title, kTitleSize);
  return page;
}

GameObject& buildPopUp(const char* name, const char* text, GameObject& canvas) {
  GameObject& popUp = makeElement(name, canvas, kCentre, {0.0f, 0.0f}, {560.0f, 320.0f});
  addImage(popUp, "panel");
  makeLabel("Text", popUp, kCentre, {0.0f, 0.0f}, {500.0f, 200.0f}, text, kLineSize);
  return popUp;
}

void buildPages(GameObject& canvas, LevelUi& ui) {
  ui.levelFail = &buildPage("LevelFail_UI", "LEVEL FAILED", canvas);
  makeLabel(kFailReasonLabel, *ui.levelFail, kCentre, {0.0f, 40.0f}, {900.0f, 60.0f}, kFailPageText,
            kLineSize);
  ui.levelComplete = &buildPage("LevelComplete_UI", "LEVEL COMPLETE", canvas);
  ui.pause = &buildPage("Pause_UI", "PAUSED", canvas);
  ui.resumeButton = &makeButton(kResumeButton, *ui.pause, kCentre, {0.0f, 0.0f}, {280.0f, 90.0f},
                                "button", "Resume");
  ui.homeButton = &makeButton(kHomeButton, *ui.pause, kCentre, {0.0f, -120.0f}, {280.0f, 90.0f},
                              "button", "Home");
  ui.watchVideo = &buildPage("WatchVideoPage", "CONTINUE?", canvas);
  ui.sharePopUp = &buildPopUp("SharePopUp", "Share the game with your friends!", canvas);
  ui.fbSharePopUp = &buildPopUp("FBSharePopup", "Share your coins!", canvas);
  // Shown only when asked for.
  ui.fbSharePopUp->setActive(false);
}

}  // namespace

LevelUi buildLevelUi() {
  GameObject& canvas = GameObject::create("LevelCanvas");
  canvas.addComponent<platform::Canvas>();
  canvas.addComponent<platform::RectTransform>().stretch();
  LevelUi ui;
  buildControls(canvas, ui);
  buildTaskDisplay(canvas, ui);
  buildPages(canvas, ui);
  // Drawn over everything; clear until a fade from black starts, and never in a pointer's way.
  GameObject& fade = makeGroup("FadeImage", canvas);
  fade.setTag("FadeImage");
  addImage(fade, "", {0.0f, 0.0f, 0.0f, 0.0f}).raycastTarget = false;
  return ui;
}

}  // namespace scenes
