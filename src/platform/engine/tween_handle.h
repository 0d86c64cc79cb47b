// A handle to one running tween: chainable settings, cancel and a running test.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/tween_ease.h"

namespace platform {

class Component;
class TweenRunner;
struct TweenState;

// Holds an id, not the tween: once the tween has ended (or its runner is gone) every call is a
// harmless no-op, so a handle may be kept in a field for as long as is convenient.
class TweenHandle {
 public:
  static constexpr int kForever = 0;

  TweenHandle() = default;

  // Seconds of scaled time before the tween starts; the start value is read when it ends.
  TweenHandle& setDelay(float seconds);
  TweenHandle& setEase(Ease ease);
  // Runs once when the tween has played out, after its last value is applied; never when it is
  // cancelled or its target is destroyed.
  TweenHandle& setOnComplete(std::function<void()> action);
  // As above, skipped if `receiver` has been destroyed by then.
  TweenHandle& setOnComplete(Component& receiver, std::function<void()> action);
  // There and back `roundTrips` times (kForever or less: without end); ends at the start value.
  TweenHandle& setLoopPingPong(int roundTrips = kForever);
  // Plays `runs` times from the start (kForever or less: without end).
  TweenHandle& setLoopRestart(int runs = kForever);
  // Path tweens: turn the object to face the point `lookAhead` (a share of the run) further on.
  TweenHandle& setOrientToPath(float lookAhead = 0.05f);

  void cancel();
  bool isRunning() const;

 private:
  friend class TweenRunner;
  TweenHandle(TweenRunner& runner, std::weak_ptr<const void> runnerToken, std::uint64_t id)
      : runner_(&runner), runnerToken_(std::move(runnerToken)), id_(id) {}
  TweenRunner* runner() const { return runnerToken_.expired() ? nullptr : runner_; }
  // The tween while it runs; nullptr once it has ended.
  TweenState* tween() const;

  TweenRunner* runner_ = nullptr;
  std::weak_ptr<const void> runnerToken_;
  std::uint64_t id_ = 0;
};

}  // namespace platform
