// Whole numbers read from the backend's decimal texts.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rewards {

// The value of `text` when it is exactly a decimal 32-bit integer, else nullopt.
inline std::optional<std::int32_t> parseDecimal(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace rewards
