// Timed steps: callables due after a delay in scaled game time, owned by components.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object_ref.h"

namespace platform {

class Component;

class TimerQueue {
 public:
  // Frame times are sums of floats: a step due within this much of now is due.
  static constexpr double kDueTolerance = 1e-6;

  void add(Component& owner, std::string name, std::function<void()> action, double due,
           float repeatSeconds);
  void cancel(const Component& owner);
  void cancel(const Component& owner, std::string_view name);
  bool has(const Component& owner, std::string_view name) const;
  // Runs every step due at `now`, earliest first; steps whose owner is gone are dropped, and
  // steps whose owner's object is inactive wait until it is active again.
  void runDue(double now);
  std::size_t size() const { return timers_.size(); }
  void clear() { timers_.clear(); }

 private:
  struct Timer {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    std::function<void()> action;
    double due;
    float repeat;
    std::uint64_t sequence;
    bool cancelled;
  };

  std::vector<Timer> timers_;
  std::vector<Timer> due_;
  std::uint64_t nextSequence_ = 0;
};

}  // namespace platform
