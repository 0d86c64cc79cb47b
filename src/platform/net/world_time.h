// The world-time service's answer, read as the date and time of the service's own clock face.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The answer record: one member, an ISO 8601 date-time with a UTC offset.
struct WorldTimeAnswer {
  std::string datetime;
};

// The answer's `datetime` as the wall clock of its own UTC offset reads it, so days turn when
// the service's days do (for the rewards server, its server day), whatever the device's time
// zone; nullopt when the body is not such an answer.
std::optional<std::chrono::local_seconds> parseWorldTime(std::string_view body);

// The wall-clock reading of `instant` in the device's time zone.
std::chrono::local_seconds deviceLocalTime(std::chrono::system_clock::time_point instant);

}  // namespace platform
