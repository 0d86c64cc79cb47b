// The game's window with an OpenGL ES 3.0 context, on SDL2.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform {

class GameWindow {
 public:
  // Opens a resizable, high-DPI window and makes its context current; nullptr (with a logged
  // error) when there is no display.
  static std::unique_ptr<GameWindow> open(const std::string& title, int width, int height);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Handles window events; false once the player has closed the window.
  bool pollEvents();
  // Hands event reading to an input pump: pollEvents then returns what `reader` says.
  void setEventReader(std::function<bool()> reader) { eventReader_ = std::move(reader); }
  // Flips the player's fullscreen choice; the window follows it from the next frame.
  void toggleFullscreen();
  // Shows the frame drawn since the last one, and goes to or leaves fullscreen as chosen.
  void present();
  int drawableWidth() const;
  int drawableHeight() const;

 private:
  struct Handles;
  explicit GameWindow(std::unique_ptr<Handles> handles);
  std::unique_ptr<Handles> handles_;
  bool fullscreen_ = false;
  std::function<bool()> eventReader_;
};

}  // namespace platform
