// SDL events to Input, EventSystem, Screen and the on-screen keyboard.
#include "platform/input/sdl_input_pump.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"
#include "platform/ui/touch_screen_keyboard.h"
#include "platform/video/game_window.h"

namespace platform {

namespace {

struct KeyBinding {
  SDL_Scancode scancode;
  Key key;
};

// By position on the keyboard, so WASD stays under the left hand on every layout.
constexpr KeyBinding kKeyBindings[] = {
    {SDL_SCANCODE_ESCAPE, Key::Back},  {SDL_SCANCODE_AC_BACK, Key::Back},
    {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_UP, Key::Up},        {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_W, Key::W},          {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},          {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_C, Key::C},          {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_SPACE, Key::Space},
};

struct ButtonBinding {
  SDL_GameControllerButton button;
  Key key;
};

constexpr ButtonBinding kButtonBindings[] = {
    {SDL_CONTROLLER_BUTTON_A, Key::Enter},        {SDL_CONTROLLER_BUTTON_B, Key::Back},
    {SDL_CONTROLLER_BUTTON_BACK, Key::Back},      {SDL_CONTROLLER_BUTTON_START, Key::P},
    {SDL_CONTROLLER_BUTTON_X, Key::Space},        {SDL_CONTROLLER_BUTTON_Y, Key::C},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
};

// Each binding that can hold a key down has a bit: keys, then gamepad buttons, then the
// left stick's four directions.
constexpr int kButtonBit = static_cast<int>(std::size(kKeyBindings));
constexpr int kStickBit = kButtonBit + static_cast<int>(std::size(kButtonBindings));
constexpr int kStickLeft = kStickBit;
constexpr int kStickRight = kStickBit + 1;
constexpr int kStickUp = kStickBit + 2;
constexpr int kStickDown = kStickBit + 3;
constexpr int kBitCount = kStickBit + 4;
static_assert(kBitCount <= 64);
constexpr std::uint64_t kGamepadBits = ~0ull << kButtonBit;

constexpr std::uint64_t bit(int index) {
  return 1ull << index;
}

// Stick travel (of 32767) that presses a direction, and the smaller one that lets it go.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 12000;

struct ControllerCloser {
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using Controller = std::unique_ptr<SDL_GameController, ControllerCloser>;

Vector2 screenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// A mouse position in window points to screen pixels; without the window, points are pixels.
Vector2 mouseToScreen(Uint32 windowId, int x, int y) {
  Vector2 windowSize = screenSize();
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) windowSize = {static_cast<float>(w), static_cast<float>(h)};
  }
  return windowToScreen({static_cast<float>(x), static_cast<float>(y)}, windowSize, screenSize());
}

// Finger positions come normalised to the window.
Vector2 fingerToScreen(float x, float y) {
  return windowToScreen({x, y}, {1.0f, 1.0f}, screenSize());
}

}  // namespace

Vector2 windowToScreen(Vector2 windowPoint, Vector2 windowSize, Vector2 screen) {
  const Vector2 scale{windowSize.x > 0.0f ? screen.x / windowSize.x : 1.0f,
                      windowSize.y > 0.0f ? screen.y / windowSize.y : 1.0f};
  return {windowPoint.x * scale.x, screen.y - windowPoint.y * scale.y};
}

struct SdlInputPump::State {
  bool controllersReady = false;
  bool quit = false;
  GameWindow* window = nullptr;
  std::map<SDL_JoystickID, Controller> controllers;
  // Per key, the bits of the bindings holding it: it goes up once none does.
  std::array<std::uint64_t, static_cast<std::size_t>(Key::Count)> holders{};
  bool mouseDown = false;
  Vector2 mousePosition{0.0f};
  struct Finger {
    int pointerId;
    Vector2 position;
  };
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers;

  std::uint64_t& holdersOf(Key key) { return holders[static_cast<std::size_t>(key)]; }

  void hold(Key key, int index) {
    std::uint64_t& h = holdersOf(key);
    if (h == 0) Input::pressKey(key);
    h |= bit(index);
  }

  void letGo(Key key, std::uint64_t bits) {
    std::uint64_t& h = holdersOf(key);
    if ((h & bits) == 0) return;
    h &= ~bits;
    if (h == 0) Input::releaseKey(key);
  }

  void letGoAll(std::uint64_t bits) {
    for (std::size_t k = 0; k < holders.size(); ++k) letGo(static_cast<Key>(k), bits);
  }

  void handle(const SDL_Event& e);
  void handleKey(const SDL_KeyboardEvent& e);
  void handleWindow(const SDL_WindowEvent& e);
  void handleStick(const SDL_ControllerAxisEvent& e);
  void handleButton(const SDL_ControllerButtonEvent& e);
  void fingerDown(const SDL_TouchFingerEvent& e);
  void fingerMove(const SDL_TouchFingerEvent& e);
  void fingerUp(const SDL_TouchFingerEvent& e);
  void addController(int deviceIndex);
  void releaseEverything();
};

void SdlInputPump::State::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      quit = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(e.key);
      break;
    case SDL_TEXTINPUT:
      if (TouchScreenKeyboard* keyboard = TouchScreenKeyboard::current())
        keyboard->type(e.text.text);
      break;
    case SDL_WINDOWEVENT:
      handleWindow(e.window);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as finger events too; SDL's mouse copies of them are skipped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown)
        break;
      mouseDown = true;
      mousePosition = mouseToScreen(e.button.windowID, e.button.x, e.button.y);
      EventSystem::pointerDown(0, mousePosition);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
      mousePosition = mouseToScreen(e.motion.windowID, e.motion.x, e.motion.y);
      EventSystem::pointerMove(0, mousePosition);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown)
        break;
      mouseDown = false;
      mousePosition = mouseToScreen(e.button.windowID, e.button.x, e.button.y);
      EventSystem::pointerUp(0, mousePosition);
      break;
    case SDL_FINGERDOWN:
      fingerDown(e.tfinger);
      break;
    case SDL_FINGERMOTION:
      fingerMove(e.tfinger);
      break;
    case SDL_FINGERUP:
      fingerUp(e.tfinger);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      addController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      controllers.erase(e.cdevice.which);
      letGoAll(kGamepadBits);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      handleButton(e.cbutton);
      break;
    case SDL_CONTROLLERAXISMOTION:
      handleStick(e.caxis);
      break;
    default:
      break;
  }
}

void SdlInputPump::State::handleKey(const SDL_KeyboardEvent& e) {
  const SDL_Scancode scancode = e.keysym.scancode;
  const bool down = e.type == SDL_KEYDOWN;
  if (down && scancode == SDL_SCANCODE_F11) {
    if (!e.repeat && window) window->toggleFullscreen();
    return;
  }
  if (TouchScreenKeyboard* keyboard = TouchScreenKeyboard::current(); keyboard && down) {
    // Letters arrive as text input; here only the keys that edit or close the keyboard.
    if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) keyboard->finish();
    if (scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_AC_BACK) keyboard->cancel();
    if (scancode == SDL_SCANCODE_BACKSPACE) keyboard->deleteBackward();
    return;
  }
  for (int i = 0; i < kButtonBit; ++i) {
    if (kKeyBindings[i].scancode != scancode) continue;
    if (down) {
      hold(kKeyBindings[i].key, i);
    } else {
      letGo(kKeyBindings[i].key, bit(i));
    }
  }
}

void SdlInputPump::State::handleWindow(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    if (SDL_Window* w = SDL_GetWindowFromID(e.windowID)) {
      int width = 0;
      int height = 0;
      SDL_GetWindowSizeInPixels(w, &width, &height);
      Screen::setSize(width, height);
    }
  } else if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    // Key and button releases go to the window in front now; nothing must stay held.
    releaseEverything();
  }
}

void SdlInputPump::State::handleButton(const SDL_ControllerButtonEvent& e) {
  for (int i = 0; i < static_cast<int>(std::size(kButtonBindings)); ++i) {
    if (kButtonBindings[i].button != e.button) continue;
    if (e.state == SDL_PRESSED) {
      hold(kButtonBindings[i].key, kButtonBit + i);
    } else {
      letGo(kButtonBindings[i].key, bit(kButtonBit + i));
    }
  }
}

void SdlInputPump::State::handleStick(const SDL_ControllerAxisEvent& e) {
  const auto direction = [this](bool pressed, bool released, Key key, int index) {
    if (pressed) hold(key, index);
    if (released) letGo(key, bit(index));
  };
  const int v = e.value;
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    direction(v <= -kStickPress, v > -kStickRelease, Key::Left, kStickLeft);
    direction(v >= kStickPress, v < kStickRelease, Key::Right, kStickRight);
  } else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    // SDL's y axis points down: pushing the stick away is negative.
    direction(v <= -kStickPress, v > -kStickRelease, Key::Up, kStickUp);
    direction(v >= kStickPress, v < kStickRelease, Key::Down, kStickDown);
  }
}

void SdlInputPump::State::fingerDown(const SDL_TouchFingerEvent& e) {
  // The mouse's own copies as touches; the mouse is already pointer 0.
  if (e.touchId == SDL_MOUSE_TOUCHID) return;
  const auto key = std::make_pair(e.touchId, e.fingerId);
  int pointerId = 1;
  if (auto it = fingers.find(key); it != fingers.end()) {
    pointerId = it->second.pointerId;
  } else {
    while (std::any_of(fingers.begin(), fingers.end(),
                       [&](const auto& f) { return f.second.pointerId == pointerId; })) {
      ++pointerId;
    }
  }
  const Vector2 position = fingerToScreen(e.x, e.y);
  fingers[key] = {pointerId, position};
  EventSystem::pointerDown(pointerId, position);
}

void SdlInputPump::State::fingerMove(const SDL_TouchFingerEvent& e) {
  auto it = fingers.find({e.touchId, e.fingerId});
  if (it == fingers.end()) return;
  it->second.position = fingerToScreen(e.x, e.y);
  EventSystem::pointerMove(it->second.pointerId, it->second.position);
}

void SdlInputPump::State::fingerUp(const SDL_TouchFingerEvent& e) {
  auto it = fingers.find({e.touchId, e.fingerId});
  if (it == fingers.end()) return;
  const Finger finger{it->second.pointerId, fingerToScreen(e.x, e.y)};
  fingers.erase(it);
  EventSystem::pointerUp(finger.pointerId, finger.position);
}

void SdlInputPump::State::addController(int deviceIndex) {
  SDL_GameController* opened = SDL_GameControllerOpen(deviceIndex);
  if (!opened) {
    Log::warning("gamepad {} cannot be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  const char* name = SDL_GameControllerName(opened);
  Log::info("gamepad connected: {}", name ? name : "unnamed");
  controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened))] = Controller(opened);
}

void SdlInputPump::State::releaseEverything() {
  letGoAll(~0ull);
  if (mouseDown) {
    mouseDown = false;
    EventSystem::pointerUp(0, mousePosition);
  }
  const auto held = std::exchange(fingers, {});
  for (const auto& [id, finger] : held) EventSystem::pointerUp(finger.pointerId, finger.position);
}

SdlInputPump::SdlInputPump() : state_(std::make_unique<State>()) {
  state_->controllersReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!state_->controllersReady) Log::warning("no gamepad support: {}", SDL_GetError());
}

SdlInputPump::~SdlInputPump() {
  if (state_->window) state_->window->setEventReader({});
  state_->controllers.clear();
  if (state_->controllersReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputPump::attach(GameWindow& window) {
  state_->window = &window;
  window.setEventReader([this] {
    pump();
    return !quitRequested();
  });
  Screen::setSize(window.drawableWidth(), window.drawableHeight());
}

void SdlInputPump::pump() {
  // Text input events flow only while a keyboard is open (on a phone this shows the system's).
  const auto syncTextInput = [] {
    const bool typing = TouchScreenKeyboard::current() != nullptr;
    if (typing == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (typing) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  };
  syncTextInput();
  SDL_Event event;
  while (SDL_PollEvent(&event)) state_->handle(event);
  syncTextInput();
}

bool SdlInputPump::quitRequested() const {
  return state_->quit;
}

}  // namespace platform
