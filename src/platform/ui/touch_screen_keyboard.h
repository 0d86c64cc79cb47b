// The on-screen text keyboard: one at a time, typed into by the device, the desktop keyboard or a
// script.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class TouchScreenKeyboard {
 public:
  std::string text;
  bool active = false;       // shown and taking keys; set false to hide it
  bool done = false;         // the player has finished with it (Enter) or cancelled it
  bool wasCanceled = false;  // finished by cancelling: `text` is back to what it opened with

  // Opens the keyboard on `initialText`, dropping whatever was being typed before.
  static TouchScreenKeyboard& open(std::string initialText = {});
  // The keyboard taking keys now, or nullptr when none is shown.
  static TouchScreenKeyboard* current();

  // Counts the openings, so a field can tell the keyboard it opened from a later opening.
  unsigned long opening() const { return opening_; }

  void type(std::string_view utf8);
  // Deletes the last character (a whole UTF-8 sequence).
  void deleteBackward();
  void finish();
  void cancel();

 private:
  std::string openedWith_;
  unsigned long opening_ = 0;
};

}  // namespace platform
