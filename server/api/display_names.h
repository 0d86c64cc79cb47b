// Display names as players see them on the leaderboard: NFKC-normalised, free of control and
// invisible characters, and unique by their case-folded form.
#pragma once

#include <string>
#include <variant>

namespace server {

struct DisplayName {
  std::string name;  // as stored and shown
  std::string key;   // what uniqueness compares
};

// The name to store, or why `text` (valid UTF-8) cannot be one.
std::variant<DisplayName, std::string> readDisplayName(const std::string& text);

}  // namespace server
