// The tween runner: starting, stepping, looping, finishing and cancelling tweens.
#include "platform/engine/tween.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/log.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/timer_queue.h"
#include "platform/engine/tintable.h"
#include "platform/engine/tween_volume.h"
#include "platform/engine/world.h"

namespace platform {

namespace {

// Runs tweens from a list of states. The starting calls fill in a state and pass it to add, which
// puts it in pending_; update steps tweens_, then takes in the pending ones and steps those too.
// For each tween, advance counts the delay, calls begin once to read the start value, works out
// the share of the play, and has apply write the eased value. Callbacks run in the middle of this,
// so during an update finished or cancelled tweens are only marked done, and are erased when it
// ends.
constexpr std::uint8_t kAllColourChannels = 0b1111;
// Bit i stands for component i of the vector in blend, so bit 3 is alpha.
constexpr std::uint8_t kAlphaChannel = 0b1000;
// A look point nearer than this gives no direction to face.
constexpr float kMinimumLookDistanceSquared = 1e-8f;

// Components whose bit is clear keep their current value. With channels 0b0010, y from 2 to 10 at
// eased 0.25 becomes 4 and the rest stay. An eased value above 1 goes past the end, as the
// overshooting curves need.
Vector4 blend(std::uint8_t channels, Vector4 current, const Vector4& from, const Vector4& to,
              float eased) {
  for (int i = 0; i < 4; ++i) {
    if (channels & (1u << i)) current[i] = from[i] + (to[i] - from[i]) * eased;
  }
  return current;
}

// Without a world this is always 0, so a tween made and updated that way counts as made in the
// same frame.
std::uint64_t currentFrame() {
  return World::exists() ? World::current().frameCount() : 0;
}

Vector3 blend(std::uint8_t channels, Vector3 current, const Vector4& from, const Vector4& to,
              float eased) {
  return Vector3(blend(channels, Vector4(current, 0.0f), from, to, eased));
}

}  // namespace

TweenRunner::~TweenRunner() = default;

TweenHandle TweenRunner::transformTo(GameObject& object, TweenProperty property, Vector3 to,
                                     Axes axes, float seconds) {
  TweenState tween;
  switch (property) {
    case TweenProperty::Position:
      tween.kind = TweenKind::Position;
      break;
    case TweenProperty::LocalPosition:
      tween.kind = TweenKind::LocalPosition;
      break;
    case TweenProperty::Rotation:
      tween.kind = TweenKind::Rotation;
      break;
    case TweenProperty::LocalRotation:
      tween.kind = TweenKind::LocalRotation;
      break;
    case TweenProperty::LocalScale:
      tween.kind = TweenKind::LocalScale;
      break;
  }
  // The Axes bits are in the same order as vector components, so they serve directly as the
  // channel mask.
  tween.channels = static_cast<std::uint8_t>(axes) & static_cast<std::uint8_t>(Axes::XYZ);
  tween.object = object;
  tween.to = Vector4(to, 0.0f);
  return add(std::move(tween), seconds);
}

TweenHandle TweenRunner::tintTo(Tintable& target, Vector4 to, bool alphaOnly, float seconds) {
  // Tintable is no base or child of Component, so this is a cross-cast to the object that
  // implements both. The component is what advance checks before it uses the tintable pointer.
  auto* component = dynamic_cast<Component*>(&target);
  if (!component) {
    Log::warning("a colour tween needs a component to drive; nothing tweened");
    return {};
  }
  TweenState tween;
  tween.kind = TweenKind::Tint;
  tween.channels = alphaOnly ? kAlphaChannel : kAllColourChannels;
  tween.object = component->gameObject();
  tween.component = component;
  tween.tintable = &target;
  tween.to = to;
  return add(std::move(tween), seconds);
}

TweenHandle TweenRunner::volumeTo(HasVolume& target, float to, float seconds) {
  auto* component = dynamic_cast<Component*>(&target);
  if (!component) {
    Log::warning("a volume tween needs a component to drive; nothing tweened");
    return {};
  }
  TweenState tween;
  tween.kind = TweenKind::Volume;
  tween.channels = 1;
  tween.object = component->gameObject();
  tween.component = component;
  tween.volumeTarget = &target;
  tween.to.x = to;
  return add(std::move(tween), seconds);
}

TweenHandle TweenRunner::value(GameObject& owner, float from, float to, float seconds,
                               std::function<void(float)> onValue) {
  TweenState tween;
  tween.kind = TweenKind::Value;
  tween.channels = 1;
  tween.object = owner;
  // The start is given by the caller here, which is why begin reads nothing for this kind.
  tween.from.x = from;
  tween.to.x = to;
  tween.onValue = std::move(onValue);
  return add(std::move(tween), seconds);
}

TweenHandle TweenRunner::path(GameObject& object, const std::vector<Vector3>& waypoints,
                              float seconds) {
  if (waypoints.empty()) {
    Log::warning("a path tween of \"{}\" has no waypoints; nothing tweened", object.name());
    return {};
  }
  TweenState tween;
  tween.kind = TweenKind::Path;
  tween.object = object;
  tween.route = CatmullRomPath(waypoints);
  return add(std::move(tween), seconds);
}

TweenHandle TweenRunner::add(TweenState tween, float seconds) {
  // Written as a negation so that NaN is caught along with negative lengths, since any comparison
  // with NaN is false.
  if (!(seconds >= 0.0f)) {
    Log::warning("a tween of \"{}\" was given {} s; it jumps to its end", tween.object->name(),
                 seconds);
    seconds = 0.0f;
  }
  tween.duration = seconds;
  // Ids only grow and tweens are only appended, which keeps both lists sorted for the binary
  // search in find.
  tween.id = nextId_++;
  tween.madeInFrame = currentFrame();
  pending_.push_back(std::move(tween));
  // The handle is given the id, not a pointer, because the state moves from pending_ to tweens_
  // and shifts when others are erased.
  return TweenHandle(*this, alive_, pending_.back().id);
}

TweenState* TweenRunner::find(std::uint64_t id) {
  return const_cast<TweenState*>(std::as_const(*this).find(id));
}

const TweenState* TweenRunner::find(std::uint64_t id) const {
  // Both lists are in id order: tweens are appended as they are made.
  for (const auto* list : {&tweens_, &pending_}) {
    auto it = std::lower_bound(list->begin(), list->end(), id,
                               [](const TweenState& t, std::uint64_t key) { return t.id < key; });
    // A tween marked done is reported as missing, even while its entry waits to be erased.
    if (it != list->end() && it->id == id) return it->done ? nullptr : &*it;
  }
  return nullptr;
}

void TweenRunner::cancel(GameObject& object) {
  for (auto* list : {&tweens_, &pending_}) {
    for (TweenState& t : *list) {
      if (t.object.get() == &object) t.done = true;
    }
  }
  // During an update the loops hold references into tweens_, so erasing has to wait for the end of
  // update.
  if (!updating_) removeFinished();
}

void TweenRunner::cancel(std::uint64_t id) {
  if (TweenState* t = find(id)) t->done = true;
  if (!updating_) removeFinished();
}

void TweenRunner::update(float scaledSeconds) {
  updating_ = true;
  const std::uint64_t frame = currentFrame();
  // Callbacks may start tweens; they wait in pending_, so this list does not move meanwhile.
  for (TweenState& t : tweens_) advance(t, scaledSeconds);
  // A tween made earlier in this frame starts now, with a first step of no time (a zero-length
  // one lands before the frame renders); one made after the last update's step gets this step.
  while (!pending_.empty()) {
    // New tweens occupy the indices from here on, so only they are stepped below. A callback among
    // them may start more, which land in pending_ and are taken in by the next round of the loop.
    const std::size_t first = tweens_.size();
    tweens_.insert(tweens_.end(), std::make_move_iterator(pending_.begin()),
                   std::make_move_iterator(pending_.end()));
    pending_.clear();
    for (std::size_t i = first; i < tweens_.size(); ++i) {
      advance(tweens_[i], tweens_[i].madeInFrame == frame ? 0.0 : scaledSeconds);
    }
  }
  updating_ = false;
  removeFinished();
}

void TweenRunner::advance(TweenState& t, double seconds) {
  if (t.done) return;
  GameObject* object = t.object.get();
  const bool drivesComponent = t.kind == TweenKind::Tint || t.kind == TweenKind::Volume;
  // Destroyed objects and components are purged before the next frame's tween step.
  if (!object || (drivesComponent && !t.component)) {
    t.done = true;
    return;
  }
  t.elapsed += seconds;
  if (!t.started) {
    if (t.elapsed + TimerQueue::kDueTolerance < t.delay) return;
    // Time beyond the delay counts towards the first play: a delay of 0.5 reached at 0.52 starts
    // the tween 0.02 s in.
    t.elapsed = std::max(0.0, t.elapsed - t.delay);
    t.started = true;
    begin(t, *object);
  }

  // A tween of no length finishes on its first step, which also keeps the divisions by duration
  // below from meeting zero.
  bool finished = t.duration <= 0.0f;
  if (!finished && t.elapsed + TimerQueue::kDueTolerance >= t.duration) {
    // Whole plays completed this step; a long step may span several.
    const double plays = std::floor((t.elapsed + TimerQueue::kDueTolerance) / t.duration);
    const bool flipsOnOddPlays = t.pingPong;
    // A legsLeft of 0 or less never ends here, so such a tween loops until it is cancelled or its
    // target goes away.
    if (t.legsLeft > 0 && plays >= t.legsLeft) {
      // The last play ends here; it runs the other way if an even number of turns remain.
      if (flipsOnOddPlays && (t.legsLeft - 1) % 2 == 1) t.forward = !t.forward;
      finished = true;
    } else {
      // Fewer plays than legs were completed, so at least one leg remains and the count cannot
      // drop to 0, which would mean endless.
      if (t.legsLeft > 0) t.legsLeft -= static_cast<int>(plays);
      if (flipsOnOddPlays && std::fmod(plays, 2.0) == 1.0) t.forward = !t.forward;
      // The tolerance can count a play slightly early, which would leave a tiny negative
      // remainder; it is held at 0.
      t.elapsed = std::max(0.0, t.elapsed - plays * t.duration);
    }
  }

  // A finished tween uses exactly 1, so it lands on its end value whatever the frame time. A
  // backward play feeds the curve the mirrored share and so retraces it.
  const float share = finished ? 1.0f : static_cast<float>(t.elapsed / t.duration);
  apply(t, *object, easeFraction(t.ease, t.forward ? share : 1.0f - share));
  if (finished) {
    t.done = true;
    if (t.onComplete) {
      // The tween is already marked done, so a completion that looks it up by id finds nothing.
      // The callable is moved to a local, which keeps it alive for the call and frees it
      // afterwards.
      const auto action = std::move(t.onComplete);
      action();
    }
  }
}

// Called once per tween, when its delay has ended; later loops reuse the start value read here.
void TweenRunner::begin(TweenState& t, GameObject& object) {
  Transform& transform = object.transform();
  switch (t.kind) {
    case TweenKind::Position:
      t.from = Vector4(transform.position(), 0.0f);
      break;
    case TweenKind::LocalPosition:
      t.from = Vector4(transform.localPosition(), 0.0f);
      break;
    case TweenKind::LocalScale:
      t.from = Vector4(transform.localScale(), 0.0f);
      break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      const Vector3 angles =
          t.kind == TweenKind::Rotation ? transform.eulerAngles() : transform.localEulerAngles();
      t.from = Vector4(angles, 0.0f);
      for (int i = 0; i < 3; ++i) {
        // The end angle is rewritten relative to the start, so a plain blend turns the short way:
        // from 350 to 10 the change is +20 and the end becomes 370. Axes not driven get an end
        // equal to their start.
        t.to[i] = (t.channels & (1u << i)) ? angles[i] + deltaAngle(angles[i], t.to[i]) : angles[i];
      }
      break;
    }
    case TweenKind::Tint:
      t.from = t.tintable->tint();
      break;
    case TweenKind::Volume:
      t.from.x = t.volumeTarget->volume();
      break;
    case TweenKind::Value:
    case TweenKind::Path:
      break;
  }
}

void TweenRunner::apply(TweenState& t, GameObject& object, float eased) {
  Transform& transform = object.transform();
  switch (t.kind) {
    case TweenKind::Position: {
      // A world position costs a walk up the parents: read it only when some axes are kept.
      const bool allAxes = t.channels == static_cast<std::uint8_t>(Axes::XYZ);
      const Vector3 current = allAxes ? Vector3(0.0f) : transform.position();
      transform.setPosition(blend(t.channels, current, t.from, t.to, eased));
      break;
    }
    case TweenKind::LocalPosition:
      // Axes not driven are read afresh on every step, so other code or another tween can move
      // them meanwhile.
      transform.setLocalPosition(blend(t.channels, transform.localPosition(), t.from, t.to, eased));
      break;
    case TweenKind::LocalScale:
      transform.setLocalScale(blend(t.channels, transform.localScale(), t.from, t.to, eased));
      break;
    case TweenKind::Rotation:
    case TweenKind::LocalRotation: {
      // All three angles come from the tween, including the fixed ones, so a rotation set
      // elsewhere during the tween is overwritten on the next step.
      const Quaternion rotation = eulerDegrees(Vector3(glm::mix(t.from, t.to, eased)));
      if (t.kind == TweenKind::Rotation) {
        transform.setRotation(rotation);
      } else {
        transform.setLocalRotation(rotation);
      }
      break;
    }
    case TweenKind::Tint:
      // The current tint is read again each step, so an alpha tween leaves colour changes made by
      // others in place.
      t.tintable->setTint(blend(t.channels, t.tintable->tint(), t.from, t.to, eased));
      break;
    case TweenKind::Volume:
      t.volumeTarget->setVolume(glm::mix(t.from.x, t.to.x, eased));
      break;
    case TweenKind::Value:
      if (t.onValue) t.onValue(glm::mix(t.from.x, t.to.x, eased));
      break;
    case TweenKind::Path: {
      const Vector3 at = t.route.pointAt(eased);
      transform.setPosition(at);
      if (t.lookAhead > 0.0f) {
        // The look point lies further along the direction of travel, so on a backward play it is
        // taken from earlier on the curve.
        const Vector3 ahead = t.route.pointAt(eased + (t.forward ? t.lookAhead : -t.lookAhead));
        const Vector3 direction = ahead - at;
        // When the two points nearly coincide, the object keeps the rotation it has.
        if (glm::dot(direction, direction) > kMinimumLookDistanceSquared) {
          transform.setRotation(lookRotation(direction));
        }
      }
      break;
    }
  }
}

void TweenRunner::removeFinished() {
  // erase_if keeps the order of the survivors, which find and the newest-wins rule depend on.
  std::erase_if(tweens_, [](const TweenState& t) { return t.done; });
  std::erase_if(pending_, [](const TweenState& t) { return t.done; });
}

void TweenRunner::clear() {
  pending_.clear();
  if (updating_) {
    // Called from a callback, this must leave the entries in place, since update is still walking
    // them; marked ones are skipped by advance and erased afterwards.
    for (TweenState& t : tweens_) t.done = true;
  } else {
    tweens_.clear();
  }
}

std::size_t TweenRunner::activeCount() const {
  // Tweens marked done but not yet erased are left out, so the count is right even inside a
  // callback.
  const auto running = [](const TweenState& t) { return !t.done; };
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), running) +
                                  std::count_if(pending_.begin(), pending_.end(), running));
}

}  // namespace platform
