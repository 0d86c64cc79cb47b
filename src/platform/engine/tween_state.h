// What the tween runner keeps of one tween: target, values, timing, loops and callbacks.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/tween_ease.h"
#include "platform/engine/tween_path.h"

namespace platform {

class Component;
class GameObject;
class HasVolume;
class Tintable;

enum class TweenKind : std::uint8_t {
  Position,
  LocalPosition,
  Rotation,
  LocalRotation,
  LocalScale,
  Tint,
  Volume,
  Value,
  Path
};

struct TweenState {
  std::uint64_t id = 0;
  TweenKind kind = TweenKind::Value;
  std::uint8_t channels = 0;  // bit i: component i of from/to is driven
  Ease ease = Ease::OutExpo;
  bool started = false;
  bool forward = true;
  bool pingPong = false;
  bool done = false;
  int legsLeft = 1;  // plays left, counting each way of a ping-pong; 0 or less: without end
  float delay = 0.0f;
  float duration = 0.0f;
  float lookAhead = 0.0f;  // share of a path's run to look ahead; 0: keep the rotation
  double elapsed = 0.0;    // seconds into the delay, then into the current play
  std::uint64_t madeInFrame = 0;
  Ref<GameObject> object;
  Ref<Component> component;  // set for tint and volume tweens
  Tintable* tintable = nullptr;
  HasVolume* volumeTarget = nullptr;
  Vector4 from{0.0f};
  Vector4 to{0.0f};
  std::function<void(float)> onValue;
  std::function<void()> onComplete;
  CatmullRomPath route;
};

}  // namespace platform
