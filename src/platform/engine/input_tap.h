// One observer of everything that reaches the game from outside: frames and their time steps,
// keys, pointers, presses by name, the gear lever, screen sizes and the ad service's answers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/math.h"

namespace platform {

struct TapEvent {
  enum class Kind : std::uint8_t {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    Press,        // a UI control tapped by its object name
    Gear,         // the gear lever set to `value`
    VideoAnswer,  // the next rewarded video finishes (`id` 1) or closes (0)
    AdAnswer,     // an answer of the ad service the game asked for (`id` 1 yes, 0 no)
    Resize,       // the screen is `id` x `extra` pixels
    Steer,        // the level's steering called: `id` -1 left, 1 right, 0 straight
  };
  static constexpr int kKindCount = 11;

  Kind kind = Kind::KeyDown;
  int id = 0;     // key, pointer id, answer or width
  int extra = 0;  // height
  Vector2 position{0.0f};
  float value = 0.0f;
  std::string name;

  static TapEvent of(Kind kind, int id, int extra = 0) {
    TapEvent e;
    e.kind = kind;
    e.id = id;
    e.extra = extra;
    return e;
  }
  static TapEvent pointer(Kind kind, int id, Vector2 position) {
    TapEvent e = of(kind, id);
    e.position = position;
    return e;
  }
};

class InputTap {
 public:
  struct Observer {
    std::function<void(float unscaledSeconds)> frame;  // before each frame is stepped
    std::function<void(const TapEvent&)> input;
  };
  // One observer at a time; `owner` names it, so only it can take itself off.
  static void observe(const void* owner, Observer observer);
  static void stopObserving(const void* owner);

  static void frame(float unscaledSeconds);
  static void notify(const TapEvent& event);
  static bool observing();
};

}  // namespace platform
