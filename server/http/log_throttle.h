// At most one log line an interval for a failure that may repeat very fast, saying how many were
// left out since the last one.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>

namespace server {

class LogThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  explicit LogThrottle(Clock::duration interval) : interval_(interval) {}

  // When this occurrence is to be logged, how many were left out before it; nothing otherwise.
  std::optional<std::size_t> admit(Clock::time_point now);

 private:
  const Clock::duration interval_;
  std::mutex mutex_;
  std::optional<Clock::time_point> lastLogged_;
  std::size_t leftOut_ = 0;
};

}  // namespace server
