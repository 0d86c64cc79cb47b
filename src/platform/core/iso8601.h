// ISO 8601 date-time text with a UTC offset, as world-time answers carry it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct OffsetTime {
  std::chrono::system_clock::time_point instant;
  std::chrono::minutes utcOffset{0};
};

// "2026-12-23T14:05:09.123456+01:00": the instant as local time at `utcOffset`, microseconds.
std::string formatIso8601(std::chrono::system_clock::time_point instant,
                          std::chrono::minutes utcOffset);

// Reads "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM)"; nullopt for any other text.
std::optional<OffsetTime> parseIso8601(std::string_view text);

// "+01:00", "-05:30", "+00:00".
std::string formatUtcOffset(std::chrono::minutes utcOffset);

}  // namespace platform
