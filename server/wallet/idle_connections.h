// Keep-alive connections to the provider kept between calls, each reused only while freshly used,
// so one the provider has just closed is rarely met (meeting one makes a payment's outcome
// unknown, never doubled). A connection given back beyond the cap is closed.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

template <class Connection>
class IdleConnections {
 public:
  explicit IdleConnections(std::size_t cap) : cap_(cap) {}

  // The last kept fresh connection that `usable` accepts, or null; those it refuses are closed.
  template <class Usable>
  std::unique_ptr<Connection> take(Usable usable) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    std::erase_if(idle_, [&](const Idle& idle) { return now - idle.since > kFreshFor; });
    while (!idle_.empty()) {
      auto connection = std::move(idle_.back().connection);
      idle_.pop_back();
      if (usable(*connection)) return connection;
    }
    return nullptr;
  }

  void giveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    if (idle_.size() < cap_) idle_.push_back({std::move(connection), Clock::now()});
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kFreshFor = std::chrono::seconds{2};

  struct Idle {
    std::unique_ptr<Connection> connection;
    Clock::time_point since;
  };

  const std::size_t cap_;
  std::mutex mutex_;
  std::vector<Idle> idle_;
};

}  // namespace server
