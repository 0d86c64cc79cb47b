// The one on-screen keyboard and its editing.
#include "platform/ui/touch_screen_keyboard.h"

namespace platform {

namespace {

TouchScreenKeyboard& keyboard() {
  static TouchScreenKeyboard k;
  return k;
}

bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

TouchScreenKeyboard& TouchScreenKeyboard::open(std::string initialText) {
  TouchScreenKeyboard& k = keyboard();
  k.text = initialText;
  k.openedWith_ = std::move(initialText);
  k.active = true;
  k.done = false;
  k.wasCanceled = false;
  ++k.opening_;
  return k;
}

TouchScreenKeyboard* TouchScreenKeyboard::current() {
  TouchScreenKeyboard& k = keyboard();
  return k.active ? &k : nullptr;
}

void TouchScreenKeyboard::type(std::string_view utf8) {
  if (active) text += utf8;
}

void TouchScreenKeyboard::deleteBackward() {
  if (!active) return;
  while (!text.empty() && isContinuationByte(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

void TouchScreenKeyboard::finish() {
  if (!active) return;
  active = false;
  done = true;
}

void TouchScreenKeyboard::cancel() {
  if (!active) return;
  text = openedWith_;
  active = false;
  done = true;
  wasCanceled = true;
}

}  // namespace platform
