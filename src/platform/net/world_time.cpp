// World-time answers through the ISO 8601 reader; the device's wall clock through the C library's
// time-zone rules.
#include "platform/net/world_time.h"

#include <ctime>

#include "platform/core/iso8601.h"
#include "platform/net/json_record.h"

namespace platform {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WorldTimeAnswer, datetime)

std::optional<std::chrono::local_seconds> parseWorldTime(std::string_view body) {
  const auto answer = recordFromJson<WorldTimeAnswer>(body);
  if (!answer) return std::nullopt;
  const auto parsed = parseIso8601(answer->datetime);
  if (!parsed) return std::nullopt;
  return std::chrono::local_seconds{
      std::chrono::floor<std::chrono::seconds>(parsed->instant).time_since_epoch() +
      parsed->utcOffset};
}

std::chrono::local_seconds deviceLocalTime(std::chrono::system_clock::time_point instant) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(instant);
  const std::time_t t = std::chrono::system_clock::to_time_t(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff: the zone's offset east of UTC at that instant, daylight saving included.
  return std::chrono::local_seconds{seconds.time_since_epoch() +
                                    std::chrono::seconds{local.tm_gmtoff}};
}

}  // namespace platform
