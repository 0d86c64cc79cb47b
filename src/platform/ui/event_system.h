// Routes pointer presses, drags and releases to the topmost UI element under the pointer.
#pragma once

#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace platform {

class EventSystem {
 public:
  // Feed from the window's event pump or a script; each also updates Input's touches.
  static void pointerDown(int pointerId, Vector2 position);
  static void pointerMove(int pointerId, Vector2 position);
  static void pointerUp(int pointerId, Vector2 position);

  // The topmost active UI graphic that takes pointers at `position`, or nullptr.
  static GameObject* hitTest(Vector2 position);
  // Whether a pointer went down on the UI and has not been released yet.
  static bool isPointerOnUi(int pointerId);

  // Taps the active UI control named `name` (a button's click, or a press and release);
  // false when there is no such control.
  static bool pressByName(std::string_view name);
  // Whether a press by that name would reach an active control now.
  static bool controlIsActive(std::string_view name);

  // Forgets pointers in flight (the scene that held their targets is gone).
  static void reset();
};

}  // namespace platform
