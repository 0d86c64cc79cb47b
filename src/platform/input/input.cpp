// Input state between the event pump and the game: per-frame key edges and touch phases.
#include "platform/input/input.h"

#include <algorithm>

#include "platform/engine/input_tap.h"

namespace platform {

namespace {

std::size_t index(Key key) {
  return static_cast<std::size_t>(key);
}

}  // namespace

Input::State& Input::state() {
  static State s;
  return s;
}

bool Input::getKey(Key key) {
  return state().held[index(key)];
}
bool Input::getKeyDown(Key key) {
  return state().down[index(key)];
}
bool Input::getKeyUp(Key key) {
  return state().up[index(key)];
}
int Input::touchCount() {
  return static_cast<int>(state().touches.size());
}
const Touch& Input::getTouch(int i) {
  return state().touches.at(static_cast<std::size_t>(i));
}
const std::vector<Touch>& Input::touches() {
  return state().touches;
}

void Input::pressKey(Key key) {
  InputTap::notify(TapEvent::of(TapEvent::Kind::KeyDown, static_cast<int>(key)));
  auto& s = state();
  if (!s.held[index(key)]) s.down[index(key)] = true;
  s.held[index(key)] = true;
}

void Input::releaseKey(Key key) {
  InputTap::notify(TapEvent::of(TapEvent::Kind::KeyUp, static_cast<int>(key)));
  auto& s = state();
  if (s.held[index(key)]) s.up[index(key)] = true;
  s.held[index(key)] = false;
}

void Input::touchDown(int fingerId, Vector2 position) {
  auto& touches = state().touches;
  std::erase_if(touches, [&](const Touch& t) { return t.fingerId == fingerId; });
  touches.push_back({fingerId, position, {0.0f, 0.0f}, Touch::Phase::Began});
}

void Input::touchMove(int fingerId, Vector2 position) {
  for (Touch& t : state().touches) {
    if (t.fingerId != fingerId) continue;
    t.deltaPosition += position - t.position;
    t.position = position;
    if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
  }
}

void Input::touchUp(int fingerId, Vector2 position) {
  for (Touch& t : state().touches) {
    if (t.fingerId != fingerId) continue;
    t.deltaPosition += position - t.position;
    t.position = position;
    t.phase = Touch::Phase::Ended;
  }
}

void Input::endFrame() {
  auto& s = state();
  s.down.fill(false);
  s.up.fill(false);
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (Touch& t : s.touches) {
    t.phase = Touch::Phase::Stationary;
    t.deltaPosition = {0.0f, 0.0f};
  }
}

void Input::reset() {
  state() = State{};
}

std::uint32_t Input::heldKeys() {
  std::uint32_t mask = 0;
  for (std::size_t k = 0; k < state().held.size(); ++k) {
    if (state().held[k]) mask |= 1u << k;
  }
  return mask;
}

void Input::holdKeys(std::uint32_t mask) {
  auto& s = state();
  for (std::size_t k = 0; k < s.held.size(); ++k) s.held[k] = (mask >> k & 1u) != 0;
}

}  // namespace platform
