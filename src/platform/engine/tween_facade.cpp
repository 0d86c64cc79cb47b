// Game-facing tween calls, started on the current world's tween runner.
#include "platform/engine/tween_facade.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tintable.h"
#include "platform/engine/world.h"

namespace platform {

namespace {

// Thin calls that look up the current world's runner each time and start or cancel tweens there,
// keeping nothing themselves. Vector forms drive all three axes, while forms with an axis mask go
// through the local transformTo. Colour calls on an object first look for a Tintable on it and
// then join the calls that take one directly. Each starting call passes back the runner's handle,
// or an empty one when there is nothing to drive.
TweenRunner& runner() {
  return World::current().tweens();
}

// The value is copied into all three components and the mask picks which count: Axes::Y with 3
// passes (3, 3, 3) but drives only y.
TweenHandle transformTo(GameObject& object, TweenProperty property, Axes axes, float value,
                        float seconds) {
  return runner().transformTo(object, property, Vector3(value), axes, seconds);
}

// Returns null after logging a warning, so callers must test the result before using it.
Tintable* tintableOf(GameObject& object) {
  auto* target = object.getComponent<Tintable>();
  if (!target) Log::warning("\"{}\" has nothing to colour; nothing tweened", object.name());
  return target;
}

}  // namespace

TweenHandle Tween::moveTo(GameObject& object, Vector3 position, float seconds) {
  return runner().transformTo(object, TweenProperty::Position, position, Axes::XYZ, seconds);
}

TweenHandle Tween::moveTo(GameObject& object, Axes axes, float value, float seconds) {
  return transformTo(object, TweenProperty::Position, axes, value, seconds);
}

TweenHandle Tween::moveLocalTo(GameObject& object, Vector3 position, float seconds) {
  return runner().transformTo(object, TweenProperty::LocalPosition, position, Axes::XYZ, seconds);
}

TweenHandle Tween::moveLocalTo(GameObject& object, Axes axes, float value, float seconds) {
  return transformTo(object, TweenProperty::LocalPosition, axes, value, seconds);
}

TweenHandle Tween::rotateTo(GameObject& object, Vector3 degrees, float seconds) {
  return runner().transformTo(object, TweenProperty::Rotation, degrees, Axes::XYZ, seconds);
}

// The angles of the other axes are held at what they were when the tween began, not left free as
// they are in moveTo.
TweenHandle Tween::rotateTo(GameObject& object, Axes axes, float degrees, float seconds) {
  return transformTo(object, TweenProperty::Rotation, axes, degrees, seconds);
}

TweenHandle Tween::rotateLocalTo(GameObject& object, Vector3 degrees, float seconds) {
  return runner().transformTo(object, TweenProperty::LocalRotation, degrees, Axes::XYZ, seconds);
}

TweenHandle Tween::rotateLocalTo(GameObject& object, Axes axes, float degrees, float seconds) {
  return transformTo(object, TweenProperty::LocalRotation, axes, degrees, seconds);
}

TweenHandle Tween::scaleTo(GameObject& object, Vector3 scale, float seconds) {
  return runner().transformTo(object, TweenProperty::LocalScale, scale, Axes::XYZ, seconds);
}

TweenHandle Tween::scaleTo(GameObject& object, Axes axes, float value, float seconds) {
  return transformTo(object, TweenProperty::LocalScale, axes, value, seconds);
}

TweenHandle Tween::colorTo(Tintable& target, Vector4 rgba, float seconds) {
  return runner().tintTo(target, rgba, false, seconds);
}

TweenHandle Tween::alphaTo(Tintable& target, float alpha, float seconds) {
  // The alpha fills all four components, but the alpha-only flag makes the runner drive just the
  // last one, so the colour is left alone.
  return runner().tintTo(target, Vector4(alpha), true, seconds);
}

TweenHandle Tween::colorTo(GameObject& object, Vector4 rgba, float seconds) {
  Tintable* target = tintableOf(object);
  // With nothing to colour, the caller gets a default handle that was never tied to a tween.
  return target ? colorTo(*target, rgba, seconds) : TweenHandle{};
}

TweenHandle Tween::alphaTo(GameObject& object, float alpha, float seconds) {
  Tintable* target = tintableOf(object);
  return target ? alphaTo(*target, alpha, seconds) : TweenHandle{};
}

TweenHandle Tween::volumeTo(HasVolume& target, float volume, float seconds) {
  // The target must also be a Component; otherwise the runner logs a warning and starts nothing.
  return runner().volumeTo(target, volume, seconds);
}

TweenHandle Tween::value(GameObject& owner, float from, float to, float seconds,
                         std::function<void(float)> onValue) {
  // The callback is moved along, as it was taken by value. It stops being called once the owner is
  // destroyed, so state it uses should live at least as long as the owner.
  return runner().value(owner, from, to, seconds, std::move(onValue));
}

TweenHandle Tween::movePath(GameObject& object, const std::vector<Vector3>& waypoints,
                            float seconds) {
  // An empty list of waypoints starts nothing: the runner logs a warning and returns a default
  // handle.
  return runner().path(object, waypoints, seconds);
}

void Tween::cancel(GameObject& object) {
  // This also stops colour and volume tweens of the object's components, because the runner files
  // those under the component's object.
  runner().cancel(object);
}

}  // namespace platform
