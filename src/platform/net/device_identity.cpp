// The install salt on disk and the keyed hash over it.
#include "platform/net/device_identity.h"

#include <fstream>

#include "platform/core/crypto.h"
#include "platform/core/log.h"

namespace platform {

namespace {

constexpr const char* kSaltFile = "install-id";
constexpr std::size_t kSaltHexDigits = 32;

std::string firstLineOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

bool isHex(const std::string& text) {
  return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string installSalt(const std::filesystem::path& dataDir) {
  const auto file = dataDir / kSaltFile;
  std::string salt = firstLineOf(file);
  if (salt.size() == kSaltHexDigits && isHex(salt)) return salt;
  salt = secureRandomHex(kSaltHexDigits / 2);
  std::error_code ignored;
  std::filesystem::create_directories(dataDir, ignored);
  std::ofstream out(file, std::ios::trunc);
  out << salt << '\n';
  if (!out.flush()) Log::warning("cannot keep the install id in {}", file.string());
  return salt;
}

}  // namespace

std::string deviceIdentity(const std::filesystem::path& dataDir) {
  const std::string machine = firstLineOf("/etc/machine-id");
  return toHex(hmacSha256(machine, "satsferry-device:" + installSalt(dataDir)));
}

}  // namespace platform
