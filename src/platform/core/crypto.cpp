// Secure random bytes, SHA-256, HMAC and Base64 on OpenSSL.
#include "platform/core/crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace platform {

namespace {

// Wraps OpenSSL's random source, SHA-256 and HMAC, and does hex and Base64 by hand. A failing
// OpenSSL call becomes a std::runtime_error, while malformed Base64 text gives nullopt. The
// alphabet serves both directions: an index yields the character, and a search yields the value
// back. The URL-safe form is the standard encoding rewritten. hmacSha256 takes its key on each
// call, while HmacSha256Key sets the key up once and signs from copies of that state.
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 'A' gives 0 and '/' gives 63. '=' is not in the alphabet, so it gives -1 like other foreign
// characters.
int base64Value(char c) {
  const auto pos = kBase64Alphabet.find(c);
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

}  // namespace

Bytes secureRandomBytes(std::size_t count) {
  Bytes out(count);
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
    throw std::runtime_error("secure random source failed");
  }
  return out;
}

std::string secureRandomHex(std::size_t count) {
  return toHex(secureRandomBytes(count));
}

Bytes sha256(std::span<const std::uint8_t> data) {
  // SHA-256 yields 32 bytes, and OpenSSL writes through a raw pointer, so the vector needs its
  // full size beforehand.
  Bytes out(32);
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return out;
}

Bytes sha256(std::string_view text) {
  return sha256(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string toHex(std::span<const std::uint8_t> data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(data.size() * 2);
  for (auto b : data) {
    // The high half goes first: 0xA7 becomes "a7".
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

std::string base64Encode(std::span<const std::uint8_t> data) {
  std::string out;
  // Each started group of three bytes takes four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((data.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < data.size(); i += 3) {
    // Three bytes fill 24 bits, read back as four 6-bit indices; missing bytes count as zero. The
    // single byte 0x4D gives 0x4D0000, indices 19 and 16, and so "TQ==".
    const std::uint32_t chunk = (std::uint32_t{data[i]} << 16) |
                                (i + 1 < data.size() ? std::uint32_t{data[i + 1]} << 8 : 0) |
                                (i + 2 < data.size() ? std::uint32_t{data[i + 2]} : 0);
    out.push_back(kBase64Alphabet[(chunk >> 18) & 63]);
    out.push_back(kBase64Alphabet[(chunk >> 12) & 63]);
    out.push_back(i + 1 < data.size() ? kBase64Alphabet[(chunk >> 6) & 63] : '=');
    out.push_back(i + 2 < data.size() ? kBase64Alphabet[chunk & 63] : '=');
  }
  return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
  // Empty text passes this test and decodes to no bytes.
  if (text.size() % 4 != 0) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int values[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts only in the last two places of the last group; anywhere else '=' falls
      // through to base64Value and is rejected.
      if (c == '=' && last && k >= 2) {
        values[k] = 0;
        ++padding;
        continue;
      }
      if (padding > 0) return std::nullopt;  // data after padding
      values[k] = base64Value(c);
      if (values[k] < 0) return std::nullopt;
    }
    const std::uint32_t chunk =
        (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
    // Each '=' drops one byte from the end: "TQ==" gives 0x4D0000 with padding 2, so only 0x4D is
    // written.
    out.push_back(static_cast<std::uint8_t>(chunk >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(chunk >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(chunk));
  }
  return out;
}

std::string base64UrlEncode(std::span<const std::uint8_t> data) {
  std::string out = base64Encode(data);
  while (!out.empty() && out.back() == '=') out.pop_back();
  // '+' and '/' have meanings of their own in URLs. The bytes FB FF encode to "+/8=" and end up as
  // "-_8".
  for (auto& c : out) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return out;
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
  // Different lengths return at once; for equal lengths the time does not depend on where the
  // contents differ.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Bytes hmacSha256(std::string_view key, std::string_view data) {
  Bytes out(32);
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
           reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data(),
           &length) == nullptr) {
    throw std::runtime_error("HMAC-SHA-256 failed");
  }
  return out;
}

// Each signature starts from a copy of the keyed context: copying reads the original only, so
// threads may sign at once, and the key is not hashed again.
struct HmacSha256Key::Keyed {
  EVP_MAC* mac = nullptr;
  EVP_MAC_CTX* context = nullptr;
  ~Keyed() {
    // Both free functions accept null, so a key setup that failed partway is cleaned up here too.
    EVP_MAC_CTX_free(context);
    EVP_MAC_free(mac);
  }
};

HmacSha256Key::HmacSha256Key(std::string_view key) : keyed_(std::make_unique<Keyed>()) {
  // A writable array, because the parameter constructor takes a non-const char pointer; the length
  // 0 passed with it makes OpenSSL measure the string.
  char digest[] = "SHA256";
  const OSSL_PARAM parameters[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_END};
  keyed_->mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  if (keyed_->mac != nullptr) keyed_->context = EVP_MAC_CTX_new(keyed_->mac);
  // A failed fetch leaves the context null as well, so this one test covers both earlier steps.
  if (keyed_->context == nullptr ||
      EVP_MAC_init(keyed_->context, reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                   parameters) != 1) {
    throw std::runtime_error("HMAC-SHA-256 key setup failed");
  }
}

// Defined here because Keyed is only declared in the header, and unique_ptr needs the complete
// type to delete it.
HmacSha256Key::~HmacSha256Key() = default;

Bytes HmacSha256Key::sign(std::string_view data) const {
  // Finalising uses up this copy only, so the keyed original stays ready for the next signature.
  // The unique_ptr frees the copy on the throwing path too.
  std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(
      EVP_MAC_CTX_dup(keyed_->context), &EVP_MAC_CTX_free);
  Bytes out(32);
  std::size_t length = 0;
  if (!context ||
      EVP_MAC_update(context.get(), reinterpret_cast<const unsigned char*>(data.data()),
                     data.size()) != 1 ||
      EVP_MAC_final(context.get(), out.data(), &length, out.size()) != 1) {
    throw std::runtime_error("HMAC-SHA-256 failed");
  }
  return out;
}

}  // namespace platform
