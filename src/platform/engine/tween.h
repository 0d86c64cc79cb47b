// Tweens of transforms, values, colours and volumes, run each frame in scaled time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/tween_handle.h"
#include "platform/engine/tween_state.h"

namespace platform {

class GameObject;
class HasVolume;
class Tintable;

// Which components of a vector a tween drives; combine with |.
enum class Axes : std::uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XYZ = 7 };
constexpr Axes operator|(Axes a, Axes b) {
  return static_cast<Axes>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

enum class TweenProperty { Position, LocalPosition, Rotation, LocalRotation, LocalScale };

// Every tween belongs to a scene object: it ends silently when that object (or the component it
// drives) is destroyed, and cancel(object) stops it. Tweens run on inactive objects too. Start
// values are read when the delay ends, so a tween continues from wherever its target is then.
// Tweens update in the order they were made, so the newest of two on the same value wins.
class TweenRunner {
 public:
  TweenRunner() = default;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;
  ~TweenRunner();

  // Rotations are Euler angles in degrees, each axis turning the short way round; a rotation
  // tween sets the whole rotation, keeping the angles of the axes it does not drive.
  TweenHandle transformTo(GameObject& object, TweenProperty property, Vector3 to, Axes axes,
                          float seconds);
  // Colour or, with `alphaOnly`, opacity of a component that implements Tintable.
  TweenHandle tintTo(Tintable& target, Vector4 to, bool alphaOnly, float seconds);
  TweenHandle volumeTo(HasVolume& target, float to, float seconds);
  // Calls `onValue` each frame with a value from `from` to `to`; ends with `owner`.
  TweenHandle value(GameObject& owner, float from, float to, float seconds,
                    std::function<void(float)> onValue);
  // Moves the object (world position) along a Catmull-Rom curve through `waypoints`.
  TweenHandle path(GameObject& object, const std::vector<Vector3>& waypoints, float seconds);

  // Stops every tween of `object`, without completion calls.
  void cancel(GameObject& object);
  void cancel(std::uint64_t id);

  void update(float scaledSeconds);
  void clear();
  std::size_t activeCount() const;

 private:
  friend class TweenHandle;

  TweenHandle add(TweenState tween, float seconds);
  TweenState* find(std::uint64_t id);
  const TweenState* find(std::uint64_t id) const;
  void advance(TweenState& tween, double seconds);
  void begin(TweenState& tween, GameObject& object);
  void apply(TweenState& tween, GameObject& object, float eased);
  void removeFinished();

  std::vector<TweenState> tweens_;
  // Tweens made since the last update; they join (and take their first step) in the next one.
  std::vector<TweenState> pending_;
  bool updating_ = false;
  std::uint64_t nextId_ = 1;
  std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

}  // namespace platform
