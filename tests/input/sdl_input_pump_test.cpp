// The SDL event pump on the offscreen video driver: synthetic events into keys, pointers,
// the screen size, the quit flag and the on-screen keyboard.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input_pump.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/touch_screen_keyboard.h"
#include "platform/video/game_window.h"

using namespace platform;

namespace {

struct VideoDriver {
  VideoDriver() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  ~VideoDriver() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  bool ready = false;
};

// A 640x360 window on a screen of 1280x720 pixels: a display at twice the density.
struct PumpFixture : ::testing::Test {
  VideoDriver video;
  SdlInputPump pump;
  World world;
  SDL_Window* window = nullptr;

  PumpFixture() {
    window = SDL_CreateWindow("input test", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    pump.beginFrame();  // the window's own opening events
    Screen::setSize(1280, 720);
    Input::reset();
    EventSystem::reset();
    TouchScreenKeyboard::open().active = false;
  }
  ~PumpFixture() override {
    if (window) SDL_DestroyWindow(window);
  }
  void SetUp() override { ASSERT_TRUE(video.ready && window) << SDL_GetError(); }

  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void key(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    push(e);
  }
  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion = {type, 0, SDL_GetWindowID(window), which, SDL_BUTTON_LMASK, x, y, 0, 0};
    } else {
      e.button.type = type;
      e.button.windowID = SDL_GetWindowID(window);
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void padButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.cbutton.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
  }
  void stick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.caxis.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    push(e);
  }
  void text(const char* utf8) {
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    push(e);
  }
  // One frame's input: the pump reads, the frame's edges are looked at, then cleared.
  void frame() { pump.beginFrame(); }
  void nextFrame() { Input::endFrame(); }
};

struct KeyCase {
  SDL_Scancode scancode;
  Key key;
};

}  // namespace

TEST_F(PumpFixture, KeysGoDownAndUpOnceWhicheverOfTheirKeysHoldsThem) {
  const KeyCase cases[] = {
      {SDL_SCANCODE_ESCAPE, Key::Back},  {SDL_SCANCODE_AC_BACK, Key::Back},
      {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter},
      {SDL_SCANCODE_UP, Key::Up},        {SDL_SCANCODE_DOWN, Key::Down},
      {SDL_SCANCODE_LEFT, Key::Left},    {SDL_SCANCODE_RIGHT, Key::Right},
      {SDL_SCANCODE_W, Key::W},          {SDL_SCANCODE_A, Key::A},
      {SDL_SCANCODE_S, Key::S},          {SDL_SCANCODE_D, Key::D},
      {SDL_SCANCODE_C, Key::C},          {SDL_SCANCODE_P, Key::P},
      {SDL_SCANCODE_SPACE, Key::Space},
  };
  for (const KeyCase& c : cases) {
    key(c.scancode, true);
    frame();
    EXPECT_TRUE(Input::getKeyDown(c.key)) << SDL_GetScancodeName(c.scancode);
    EXPECT_TRUE(Input::getKey(c.key));
    nextFrame();
    key(c.scancode, false);
    frame();
    EXPECT_TRUE(Input::getKeyUp(c.key)) << SDL_GetScancodeName(c.scancode);
    EXPECT_FALSE(Input::getKey(c.key));
    nextFrame();
  }

  // Escape and the device back key both hold Back: it is up only when both are.
  key(SDL_SCANCODE_ESCAPE, true);
  key(SDL_SCANCODE_AC_BACK, true);
  key(SDL_SCANCODE_ESCAPE, false);
  key(SDL_SCANCODE_Q, true);
  frame();
  EXPECT_TRUE(Input::getKeyDown(Key::Back));
  EXPECT_FALSE(Input::getKeyUp(Key::Back));
  EXPECT_TRUE(Input::getKey(Key::Back));
  nextFrame();
  key(SDL_SCANCODE_AC_BACK, false);
  key(SDL_SCANCODE_AC_BACK, false);
  frame();
  EXPECT_TRUE(Input::getKeyUp(Key::Back));
  EXPECT_FALSE(Input::getKey(Key::Back));
}

TEST_F(PumpFixture, TheMouseIsPointerZeroInScreenPixelsFromTheBottomLeft) {
  int clicks = 0;
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>().stretch();
  GameObject& corner = world.createObject("Corner", &canvas.transform());
  // The bottom left quarter of the 1280x720 screen.
  corner.addComponent<RectTransform>().place({0, 0}, {320, 180}, {640, 360});
  corner.addComponent<Image>();
  corner.addComponent<Button>().onClick.addListener([&] { ++clicks; });

  // Window points (50, 300) are near the window's bottom: screen pixels (100, 120).
  mouse(SDL_MOUSEBUTTONDOWN, 50, 300);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).fingerId, 0);
  EXPECT_EQ(Input::getTouch(0).position, Vector2(100, 120));
  EXPECT_TRUE(EventSystem::isPointerOnUi(0));
  nextFrame();
  mouse(SDL_MOUSEMOTION, 60, 290);
  mouse(SDL_MOUSEBUTTONUP, 60, 290);
  frame();
  EXPECT_EQ(Input::getTouch(0).position, Vector2(120, 140));
  EXPECT_EQ(Input::getTouch(0).phase, Touch::Phase::Ended);
  EXPECT_EQ(clicks, 1);
  nextFrame();

  // Near the top of the window is the top of the screen: no click on the bottom corner.
  mouse(SDL_MOUSEBUTTONDOWN, 50, 60);
  mouse(SDL_MOUSEBUTTONUP, 50, 60);
  // SDL's mouse copies of touches are not a second pointer.
  mouse(SDL_MOUSEBUTTONDOWN, 50, 300, SDL_TOUCH_MOUSEID);
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_FALSE(EventSystem::isPointerOnUi(0));
}

TEST_F(PumpFixture, FingersArePointersFromOneAndAFreedIdIsTakenAgain) {
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
  finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
  frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(0).fingerId, 1);
  EXPECT_EQ(Input::getTouch(0).position, Vector2(320, 180));
  EXPECT_EQ(Input::getTouch(1).fingerId, 2);
  nextFrame();
  finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
  finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  frame();
  EXPECT_EQ(Input::getTouch(0).position, Vector2(640, 540));
  EXPECT_EQ(Input::getTouch(0).phase, Touch::Phase::Ended);
  nextFrame();
  finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f);
  frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(1).fingerId, 1);
}

TEST_F(PumpFixture, AGamepadDrivesTheArrowsEnterBackStopPauseAndCamera) {
  struct ButtonCase {
    SDL_GameControllerButton button;
    Key key;
  };
  const ButtonCase cases[] = {
      {SDL_CONTROLLER_BUTTON_A, Key::Enter},        {SDL_CONTROLLER_BUTTON_B, Key::Back},
      {SDL_CONTROLLER_BUTTON_BACK, Key::Back},      {SDL_CONTROLLER_BUTTON_START, Key::P},
      {SDL_CONTROLLER_BUTTON_X, Key::Space},        {SDL_CONTROLLER_BUTTON_Y, Key::C},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
  };
  for (const ButtonCase& c : cases) {
    padButton(c.button, true);
    frame();
    EXPECT_TRUE(Input::getKeyDown(c.key)) << SDL_GameControllerGetStringForButton(c.button);
    nextFrame();
    padButton(c.button, false);
    frame();
    EXPECT_TRUE(Input::getKeyUp(c.key)) << SDL_GameControllerGetStringForButton(c.button);
    nextFrame();
  }

  // The stick presses past half travel and lets go only near the middle, so it does not chatter.
  stick(SDL_CONTROLLER_AXIS_LEFTX, -20000);
  frame();
  EXPECT_TRUE(Input::getKeyDown(Key::Left));
  nextFrame();
  stick(SDL_CONTROLLER_AXIS_LEFTX, -14000);
  frame();
  EXPECT_TRUE(Input::getKey(Key::Left));
  stick(SDL_CONTROLLER_AXIS_LEFTX, -5000);
  stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
  frame();
  EXPECT_FALSE(Input::getKey(Key::Left));
  EXPECT_TRUE(Input::getKey(Key::Up));
  EXPECT_FALSE(Input::getKey(Key::Right));
}

TEST_F(PumpFixture, LosingFocusLetsGoOfHeldKeysAndPointers) {
  key(SDL_SCANCODE_LEFT, true);
  padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  mouse(SDL_MOUSEBUTTONDOWN, 50, 300);
  frame();
  nextFrame();
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  frame();
  EXPECT_TRUE(Input::getKeyUp(Key::Left));
  EXPECT_EQ(Input::getTouch(0).phase, Touch::Phase::Ended);
}

TEST_F(PumpFixture, AResizedWindowSetsTheScreenSizeInPixels) {
  SDL_SetWindowSize(window, 800, 600);
  frame();
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
}

TEST_F(PumpFixture, TheDesktopKeyboardTypesIntoTheOnScreenKeyboardWhileItIsOpen) {
  TouchScreenKeyboard& keyboard = TouchScreenKeyboard::open("Cap");
  frame();  // starts text input
  EXPECT_TRUE(SDL_IsTextInputActive());
  text("t");
  text("\xC3\xA4");  // a two-byte letter
  key(SDL_SCANCODE_W, true);
  key(SDL_SCANCODE_BACKSPACE, true);
  text("n");
  key(SDL_SCANCODE_RETURN, true);
  frame();
  EXPECT_EQ(keyboard.text, "Captn");
  EXPECT_TRUE(keyboard.done);
  EXPECT_FALSE(keyboard.active);
  EXPECT_FALSE(keyboard.wasCanceled);
  // Typing went to the keyboard, not to the game.
  EXPECT_FALSE(Input::getKey(Key::W));
  EXPECT_FALSE(Input::getKeyDown(Key::Enter));
  EXPECT_FALSE(SDL_IsTextInputActive());
  nextFrame();

  TouchScreenKeyboard::open("Old");
  frame();
  text("x");
  key(SDL_SCANCODE_ESCAPE, true);
  frame();
  EXPECT_EQ(keyboard.text, "Old");
  EXPECT_TRUE(keyboard.done);
  EXPECT_TRUE(keyboard.wasCanceled);
  EXPECT_FALSE(Input::getKeyDown(Key::Back));
  EXPECT_EQ(TouchScreenKeyboard::current(), nullptr);

  // Closed, the keys are the game's again.
  key(SDL_SCANCODE_ESCAPE, false);
  key(SDL_SCANCODE_ESCAPE, true);
  frame();
  EXPECT_TRUE(Input::getKeyDown(Key::Back));
}

TEST(PumpWindow, AnAttachedWindowReadsThroughThePumpAndStopsOnQuit) {
  VideoDriver video;
  ASSERT_TRUE(video.ready) << SDL_GetError();
  auto window = GameWindow::open("input test", 320, 200);
  ASSERT_TRUE(window);
  SdlInputPump pump;
  Screen::setSize(1, 1);
  pump.attach(*window);
  EXPECT_EQ(Screen::width(), window->drawableWidth());
  EXPECT_EQ(Screen::height(), window->drawableHeight());
  Input::reset();
  SDL_Event e{};
  e.key.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  SDL_PushEvent(&e);
  EXPECT_TRUE(window->pollEvents());
  EXPECT_TRUE(Input::getKeyDown(Key::Space));
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(window->pollEvents());
  EXPECT_TRUE(pump.quitRequested());
}
