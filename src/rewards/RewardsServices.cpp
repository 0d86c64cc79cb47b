// Installing the rewards' outside services.
#include "rewards/RewardsServices.h"

namespace rewards {

void RewardsServices::install(platform::BackendClient& backend, platform::HttpClient& http,
                              const RewardsSettings& settings, const std::string& deviceId) {
  backend_ = &backend;
  http_ = &http;
  settings_ = &settings;
  deviceId_ = &deviceId;
}

void RewardsServices::uninstall() {
  backend_ = nullptr;
  http_ = nullptr;
  settings_ = nullptr;
  deviceId_ = nullptr;
}

}  // namespace rewards
