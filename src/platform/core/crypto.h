// Secure random bytes, SHA-256 and Base64 (standard and URL-safe), on OpenSSL.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// Cryptographically secure bytes; throws std::runtime_error if the system source fails.
Bytes secureRandomBytes(std::size_t count);

// Lower-case hex of `count` secure random bytes.
std::string secureRandomHex(std::size_t count);

Bytes sha256(std::span<const std::uint8_t> data);
Bytes sha256(std::string_view text);
std::string toHex(std::span<const std::uint8_t> data);

std::string base64Encode(std::span<const std::uint8_t> data);
// Standard alphabet with padding; nullopt when the text is not valid Base64.
std::optional<Bytes> base64Decode(std::string_view text);

// URL-safe alphabet without padding (RFC 4648 section 5), as PKCE uses it.
std::string base64UrlEncode(std::span<const std::uint8_t> data);

// Equal-time comparison, for secrets and signatures.
bool constantTimeEquals(std::string_view a, std::string_view b);

// HMAC-SHA-256 of `data` under `key`.
Bytes hmacSha256(std::string_view key, std::string_view data);

// A key made ready once for many HMAC-SHA-256 signatures, from any number of threads at once.
class HmacSha256Key {
 public:
  explicit HmacSha256Key(std::string_view key);
  ~HmacSha256Key();
  HmacSha256Key(const HmacSha256Key&) = delete;
  HmacSha256Key& operator=(const HmacSha256Key&) = delete;

  Bytes sign(std::string_view data) const;

 private:
  struct Keyed;
  std::unique_ptr<Keyed> keyed_;
};

}  // namespace platform
