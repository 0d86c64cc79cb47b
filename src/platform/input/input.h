// Keys, pointers and touches of the current frame, as the game reads them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace platform {

enum class Key : std::uint8_t {
  Back,  // Escape on the desktop, the device back key on a phone
  Enter,
  Up,
  Down,
  Left,
  Right,
  W,
  A,
  S,
  D,
  C,      // camera change
  P,      // pause
  Space,  // the gear lever back to stop
  Count
};

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};  // screen pixels, origin bottom left
  Vector2 deltaPosition{0.0f};
  enum class Phase : std::uint8_t { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class Input {
 public:
  static bool getKey(Key key);
  static bool getKeyDown(Key key);  // went down this frame
  static bool getKeyUp(Key key);    // went up this frame
  static int touchCount();
  static const Touch& getTouch(int index);
  static const std::vector<Touch>& touches();

  // Fed by the window's event pump or a headless script, between frames.
  static void pressKey(Key key);
  static void releaseKey(Key key);
  static void touchDown(int fingerId, Vector2 position);
  static void touchMove(int fingerId, Vector2 position);
  static void touchUp(int fingerId, Vector2 position);
  // Called at the end of each frame: edges clear, ended touches go, moved ones settle.
  static void endFrame();
  static void reset();
  // The keys held, one bit per Key; holdKeys sets them held with no down edge.
  static std::uint32_t heldKeys();
  static void holdKeys(std::uint32_t mask);

 private:
  struct State {
    std::array<bool, static_cast<std::size_t>(Key::Count)> held{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> down{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> up{};
    std::vector<Touch> touches;
  };
  static State& state();
};

}  // namespace platform
