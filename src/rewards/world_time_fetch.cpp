// The world-time request and its answer.
#include "rewards/world_time_fetch.h"

#include "platform/core/log.h"
#include "platform/net/world_time.h"
#include "rewards/RewardsServices.h"

namespace rewards {

namespace {

constexpr std::chrono::milliseconds kTimeout{10000};

}  // namespace

void fetchWorldTime(platform::Component& owner, WorldTimeDone done) {
  if (!RewardsServices::installed()) {
    Log::warning("Failed to synchronize time with the server");
    done(std::nullopt);
    return;
  }
  platform::HttpRequest request;
  request.url = RewardsServices::settings().worldTimeUrl + "api/ip";
  request.timeout = kTimeout;
  platform::Ref<platform::Component> self{owner};
  RewardsServices::http().send(
      std::move(request), [self, done = std::move(done)](const platform::HttpResponse& response) {
        if (!self) return;
        const auto serverTime =
            response.ok() ? platform::parseWorldTime(response.body) : std::nullopt;
        if (!serverTime) {
          Log::warning(
              "Failed to synchronize time with the server ({})",
              response.answered() ? "HTTP " + std::to_string(response.status) : response.error);
        }
        done(serverTime);
      });
}

}  // namespace rewards
