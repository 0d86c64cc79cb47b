// What the rewards components reach outside the scene: the backend client, the HTTP client,
// the settings (every address resolved) and the device identity. Installed once by the app.
#pragma once

#include <string>

#include "platform/net/backend_client.h"
#include "platform/net/http_client.h"
#include "rewards/rewards_settings.h"

namespace rewards {

class RewardsServices {
 public:
  // All four must outlive the installation.
  static void install(platform::BackendClient& backend, platform::HttpClient& http,
                      const RewardsSettings& settings, const std::string& deviceId);
  static void uninstall();
  static bool installed() { return backend_ != nullptr; }

  // Only while installed.
  static platform::BackendClient& backend() { return *backend_; }
  static platform::HttpClient& http() { return *http_; }
  static const RewardsSettings& settings() { return *settings_; }
  static const std::string& deviceId() { return *deviceId_; }

 private:
  static inline platform::BackendClient* backend_ = nullptr;
  static inline platform::HttpClient* http_ = nullptr;
  static inline const RewardsSettings* settings_ = nullptr;
  static inline const std::string* deviceId_ = nullptr;
};

}  // namespace rewards
