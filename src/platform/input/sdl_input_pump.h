// Reads SDL's events into the game's input state: keys, mouse, touch, gamepads, window size, text.
#pragma once

#include <memory>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"

namespace platform {

class GameWindow;

// Window coordinates (origin top left, in the window's points) to screen pixels (origin bottom
// left, in the size the UI lays itself out on); the two differ on high-DPI displays.
Vector2 windowToScreen(Vector2 windowPoint, Vector2 windowSize, Vector2 screenSize);

// The one reader of SDL's event queue. Keys go to Input (Escape and the device back key are
// Key::Back), the mouse is pointer 0 and each finger a pointer from 1 up in EventSystem, a
// gamepad's stick and d-pad are the arrow keys, its A is Enter, B and Back are Key::Back, X is
// Space, Y is C and Start is P. While an on-screen keyboard is open the keys type into it instead.
class SdlInputPump : public EngineSystem {
 public:
  SdlInputPump();
  ~SdlInputPump() override;
  SdlInputPump(const SdlInputPump&) = delete;
  SdlInputPump& operator=(const SdlInputPump&) = delete;

  // Becomes the window's event reader: its pollEvents reads through this pump and stops once
  // the player quits, F11 toggles its fullscreen, and Screen takes its drawable size.
  void attach(GameWindow& window);

  // Reads every waiting event.
  void pump();
  void beginFrame() override { pump(); }
  // The player has closed the window or the system is ending the app.
  bool quitRequested() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
