// The verifier's verdict on a recorded level run: one JSON object.
#pragma once

#include <iosfwd>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

// The longest record text read: far above a long windowed run.
inline constexpr std::size_t kMaxRecordText = 16u << 20;

// {"verdict":"won",...} or {"verdict":"refused","reason":...} for the base64 text of a record.
nlohmann::json verifyRun(std::string_view text);

// Reads at most kMaxRecordText (and one more, to tell a longer text) from `in`.
std::string readRecordText(std::istream& in);

}  // namespace app
