// ISO 8601 formatting and parsing over <chrono> and the date library.
#include "platform/core/iso8601.h"

#include <date/date.h>

#include <cstdlib>
#include <sstream>

namespace platform {

namespace {

using Micros = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

// Accepts Z in either case or exactly a sign, two digits, a colon and two digits. "+05:30" gives
// 330 minutes and "-05:30" gives -330, while "+0530" and "+05" give nullopt.
std::optional<std::chrono::minutes> parseOffset(std::string_view text) {
  if (text == "Z" || text == "z") return std::chrono::minutes{0};
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  for (std::size_t i : {1u, 2u, 4u, 5u}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  const int hours = (text[1] - '0') * 10 + (text[2] - '0');
  const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
  if (hours > 23 || minutes > 59) return std::nullopt;
  const std::chrono::minutes offset{hours * 60 + minutes};
  return text[0] == '-' ? -offset : offset;
}

}  // namespace

std::string formatUtcOffset(std::chrono::minutes utcOffset) {
  const auto total = utcOffset.count();
  // The sign is split off so that only the magnitude is formatted: -330 becomes "-05:30", and zero
  // becomes "+00:00".
  const auto magnitude = std::llabs(total);
  return date::format("%H:%M", std::chrono::minutes{magnitude}).insert(0, total < 0 ? "-" : "+");
}

std::string formatIso8601(std::chrono::system_clock::time_point instant,
                          std::chrono::minutes utcOffset) {
  // Adding the offset makes the UTC-based formatter print the local clock; floor rounds towards
  // the past, also before 1970.
  const auto local = std::chrono::floor<std::chrono::microseconds>(instant) + utcOffset;
  return date::format("%FT%T", Micros{local}) + formatUtcOffset(utcOffset);
}

std::optional<OffsetTime> parseIso8601(std::string_view text) {
  // The offset starts at the first 'Z', '+' or '-' after the time part.
  if (text.size() < 20 || text[10] != 'T') return std::nullopt;
  // Searching from index 19, just past the seconds, keeps the hyphens of the date from being taken
  // for an offset.
  const auto offsetAt = text.find_first_of("Zz+-", 19);
  if (offsetAt == std::string_view::npos) return std::nullopt;
  const auto offset = parseOffset(text.substr(offsetAt));
  if (!offset) return std::nullopt;
  const auto clockPart = text.substr(11, offsetAt - 11);
  if (clockPart.size() < 8 || clockPart[2] != ':' || clockPart[5] != ':') return std::nullopt;
  if (clockPart.size() > 8 && clockPart[8] != '.') return std::nullopt;

  std::istringstream in{std::string{text.substr(0, offsetAt)}};
  Micros local;
  in >> date::parse("%FT%T", local);
  if (in.fail()) return std::nullopt;
  // Peeking at the end sets eof, so text left over after the time makes the parse fail.
  in.peek();
  if (!in.eof()) return std::nullopt;
  // Local time minus offset is UTC: 12:00 at +02:00 is 10:00 UTC.
  return OffsetTime{std::chrono::system_clock::time_point{local.time_since_epoch()} - *offset,
                    *offset};
}

}  // namespace platform
