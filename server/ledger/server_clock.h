// The server's clock and its days: the daily cap and the credit limit count per server day.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace server {

using Clock = std::function<std::chrono::system_clock::time_point()>;

class ServerClock {
 public:
  ServerClock(Clock clock, std::chrono::minutes utcOffset)
      : clock_(std::move(clock)), utcOffset_(utcOffset) {}

  std::chrono::system_clock::time_point now() const { return clock_(); }
  std::int64_t nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
  }
  // Days since 1970-01-01 in the server's time zone; 0 stands for "never".
  std::int64_t today() const {
    return std::chrono::floor<std::chrono::days>(now() + utcOffset_).time_since_epoch().count();
  }
  std::chrono::minutes utcOffset() const { return utcOffset_; }
  // Whole seconds until the next server day begins, rounded up: from 1 to 86400.
  std::int64_t secondsToNextDay() const {
    const auto local = now() + utcOffset_;
    const auto nextDay = std::chrono::floor<std::chrono::days>(local) + std::chrono::days{1};
    return std::chrono::ceil<std::chrono::seconds>(nextDay - local).count();
  }

 private:
  Clock clock_;
  std::chrono::minutes utcOffset_;
};

}  // namespace server
