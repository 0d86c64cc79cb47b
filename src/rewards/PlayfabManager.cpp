// The logged sign-in.
#include "rewards/PlayfabManager.h"

#include "platform/core/log.h"
#include "rewards/RewardsServices.h"

namespace rewards {

void PlayfabManager::Start() {
  if (!RewardsServices::installed()) return;
  RewardsServices::backend().loginWithCustomId(
      RewardsServices::deviceId(), nullptr, [](const nlohmann::json&) { Log::info("signed in"); },
      [](const platform::BackendError& error) {
        Log::warning("sign-in failed: {}", error.report());
      });
}

}  // namespace rewards
