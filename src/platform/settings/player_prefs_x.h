// Integer arrays in one settings string: Base64 of a tag byte and 4-byte little-endian values.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class PlayerPrefsX {
 public:
  static void SetIntArray(std::string_view key, std::span<const std::int32_t> values);
  // Empty when the key is absent; also empty, with a warning, when it holds no integer array.
  static std::vector<std::int32_t> GetIntArray(std::string_view key);
};

}  // namespace platform
