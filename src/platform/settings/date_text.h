// The one text form of dates kept in the settings store: local "YYYY-MM-DD HH:MM:SS".
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Drops fractions of a second.
std::string formatStoredDate(std::chrono::local_seconds when);
// nullopt unless `text` is exactly one valid date and time in that form.
std::optional<std::chrono::local_seconds> parseStoredDate(std::string_view text);

}  // namespace platform
