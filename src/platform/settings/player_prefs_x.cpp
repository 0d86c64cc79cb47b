// Encoding and decoding of integer arrays stored through PlayerPrefs.
#include "platform/settings/player_prefs_x.h"

#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "platform/settings/player_prefs.h"

namespace platform {

namespace {

// First byte of an encoded array: the tag for 32-bit integer elements.
constexpr std::uint8_t kIntArrayTag = 1;
constexpr std::size_t kElementBytes = 4;

}  // namespace

void PlayerPrefsX::SetIntArray(std::string_view key, std::span<const std::int32_t> values) {
  Bytes bytes;
  bytes.reserve(1 + values.size() * kElementBytes);
  bytes.push_back(kIntArrayTag);
  for (const std::int32_t value : values) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < kElementBytes; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
  }
  PlayerPrefs::SetString(key, base64Encode(bytes));
}

std::vector<std::int32_t> PlayerPrefsX::GetIntArray(std::string_view key) {
  if (!PlayerPrefs::HasKey(key)) return {};
  const std::optional<Bytes> bytes = base64Decode(PlayerPrefs::GetString(key));
  if (!bytes || bytes->empty() || bytes->front() != kIntArrayTag ||
      (bytes->size() - 1) % kElementBytes != 0) {
    Log::warning("Settings: \"{}\" does not hold an integer array; reading it as empty", key);
    return {};
  }
  std::vector<std::int32_t> values;
  values.reserve((bytes->size() - 1) / kElementBytes);
  for (std::size_t at = 1; at < bytes->size(); at += kElementBytes) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < kElementBytes; ++i) {
      bits |= static_cast<std::uint32_t>((*bytes)[at + i]) << (8 * i);
    }
    values.push_back(static_cast<std::int32_t>(bits));
  }
  return values;
}

}  // namespace platform
