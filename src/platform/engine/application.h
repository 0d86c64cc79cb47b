// The app's own life as game code sees it: asking it to end.
#pragma once

namespace platform {

class Application {
 public:
  // Ends the app after the current frame: the frame loops stop and it closes as when the window
  // is closed.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  // Forgets a request, for a new run in the same process.
  static void reset() { quitRequested_ = false; }

 private:
  static inline bool quitRequested_ = false;
};

}  // namespace platform
