// Formatting and parsing stored dates with the date library.
#include "platform/settings/date_text.h"

#include <date/date.h>

#include <sstream>

namespace platform {

namespace {

constexpr const char* kStoredDateFormat = "%Y-%m-%d %H:%M:%S";

}  // namespace

std::string formatStoredDate(std::chrono::local_seconds when) {
  return date::format(kStoredDateFormat, date::local_seconds{when.time_since_epoch()});
}

std::optional<std::chrono::local_seconds> parseStoredDate(std::string_view text) {
  std::istringstream in{std::string(text)};
  date::local_seconds parsed;
  in >> date::parse(kStoredDateFormat, parsed);
  if (in.fail()) return std::nullopt;
  const std::chrono::local_seconds when{parsed.time_since_epoch()};
  // The parser tolerates short fields, extra spaces and trailing text; the stored form has none.
  if (formatStoredDate(when) != text) return std::nullopt;
  return when;
}

}  // namespace platform
