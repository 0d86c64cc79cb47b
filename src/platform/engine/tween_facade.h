// Game-facing tween calls on the current world: move, rotate, scale, colour, volume, value, path.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/tween.h"
#include "platform/engine/tween_handle.h"

namespace platform {

class GameObject;
class HasVolume;
class Tintable;

// Each call starts a tween with the default ease (exponential ease-out), no delay and no loop,
// and returns a handle to change those: Tween::scaleTo(button, Axes::XY, 1, 0.5f).setEase(...).
class Tween {
 public:
  static TweenHandle moveTo(GameObject& object, Vector3 position, float seconds);
  static TweenHandle moveTo(GameObject& object, Axes axes, float value, float seconds);
  static TweenHandle moveLocalTo(GameObject& object, Vector3 position, float seconds);
  static TweenHandle moveLocalTo(GameObject& object, Axes axes, float value, float seconds);
  // Euler angles in degrees; each axis turns the short way round.
  static TweenHandle rotateTo(GameObject& object, Vector3 degrees, float seconds);
  static TweenHandle rotateTo(GameObject& object, Axes axes, float degrees, float seconds);
  static TweenHandle rotateLocalTo(GameObject& object, Vector3 degrees, float seconds);
  static TweenHandle rotateLocalTo(GameObject& object, Axes axes, float degrees, float seconds);
  static TweenHandle scaleTo(GameObject& object, Vector3 scale, float seconds);
  static TweenHandle scaleTo(GameObject& object, Axes axes, float value, float seconds);

  static TweenHandle colorTo(Tintable& target, Vector4 rgba, float seconds);
  static TweenHandle alphaTo(Tintable& target, float alpha, float seconds);
  // The first Tintable component of `object`; a warning and no tween when it has none.
  static TweenHandle colorTo(GameObject& object, Vector4 rgba, float seconds);
  static TweenHandle alphaTo(GameObject& object, float alpha, float seconds);
  static TweenHandle volumeTo(HasVolume& target, float volume, float seconds);

  // Feeds `onValue` a value running from `from` to `to`; stops when `owner` is destroyed.
  static TweenHandle value(GameObject& owner, float from, float to, float seconds,
                           std::function<void(float)> onValue);
  // World position along a Catmull-Rom curve through `waypoints`, each section an equal share of
  // `seconds`; add setOrientToPath() to face the way ahead.
  static TweenHandle movePath(GameObject& object, const std::vector<Vector3>& waypoints,
                              float seconds);

  // Stops every tween of `object` without completion calls.
  static void cancel(GameObject& object);
};

}  // namespace platform
