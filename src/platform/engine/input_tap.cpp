// The input tap's one observer.
#include "platform/engine/input_tap.h"

#include <utility>

namespace platform {

namespace {

struct Tap {
  const void* owner = nullptr;
  InputTap::Observer observer;
};

Tap& tap() {
  static Tap t;
  return t;
}

}  // namespace

void InputTap::observe(const void* owner, Observer observer) {
  tap() = {owner, std::move(observer)};
}

void InputTap::stopObserving(const void* owner) {
  if (tap().owner == owner) tap() = {};
}

void InputTap::frame(float unscaledSeconds) {
  if (tap().observer.frame) tap().observer.frame(unscaledSeconds);
}

void InputTap::notify(const TapEvent& event) {
  if (tap().observer.input) tap().observer.input(event);
}

bool InputTap::observing() {
  return tap().owner != nullptr;
}

}  // namespace platform
