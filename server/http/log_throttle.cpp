/*
 * Admits one occurrence per interval under a mutex, handing back and zeroing the count refused
 * since the last.
 */
#include "server/http/log_throttle.h"

namespace server {

std::optional<std::size_t> LogThrottle::admit(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (lastLogged_ && now - *lastLogged_ < interval_) {
    ++leftOut_;
    return std::nullopt;
  }
  lastLogged_ = now;
  const auto leftOut = leftOut_;
  leftOut_ = 0;
  return leftOut;
}

}  // namespace server
