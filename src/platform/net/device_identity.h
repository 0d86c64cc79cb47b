// The device-bound identity the game signs in with: stable for an install, revealing nothing
// of the machine.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// 64 hex digits: HMAC-SHA-256 under the machine id (when the system has one) of a random salt
// kept in `dataDir`/install-id, made on first use.
std::string deviceIdentity(const std::filesystem::path& dataDir);

}  // namespace platform
