// Resolving the rewards' addresses and installing the rewards' services.
#include "app/rewards_runtime.h"

#include "app/embedded_rewards.h"
#include "platform/core/log.h"
#include "platform/net/backend_client.h"
#include "platform/net/device_identity.h"
#include "platform/net/http_client.h"
#include "rewards/RewardsServices.h"
#include "rewards/rewards_session.h"
#include "rewards/url_text.h"

namespace app {

struct RewardsRuntime::Parts {
  rewards::RewardsSettings settings;
  std::string deviceId;
  std::unique_ptr<EmbeddedRewards> embedded;
  std::unique_ptr<platform::HttpClient> http = std::make_unique<platform::HttpClient>();
  std::unique_ptr<platform::BackendClient> backend;
  platform::World* world = nullptr;
};

std::variant<std::unique_ptr<RewardsRuntime>, std::string> RewardsRuntime::start(
    RewardsRuntimeOptions options, platform::World& world) {
  auto parts = std::make_unique<Parts>();
  rewards::RewardsSettings& settings = parts->settings;
  settings = std::move(options.settings);
  if (!options.backendUrl.empty()) settings.backendUrl = options.backendUrl;
  if (settings.backendUrl.empty()) {
    auto embedded = EmbeddedRewards::start(settings, options);
    if (const auto* error = std::get_if<std::string>(&embedded)) return *error;
    parts->embedded = std::get<std::unique_ptr<EmbeddedRewards>>(std::move(embedded));
  }
  settings.backendUrl = rewards::withTrailingSlash(settings.backendUrl);
  settings.walletBaseUrl = rewards::withTrailingSlash(settings.walletBaseUrl);
  if (settings.worldTimeUrl.empty()) settings.worldTimeUrl = settings.backendUrl;
  settings.worldTimeUrl = rewards::withTrailingSlash(settings.worldTimeUrl);
  if (settings.databaseRootUrl.empty()) settings.databaseRootUrl = settings.backendUrl + "users/";
  settings.databaseRootUrl = rewards::withTrailingSlash(settings.databaseRootUrl);
  if (settings.walletBaseUrl.empty()) {
    Log::warning("no wallet provider address is configured; wallet login is off");
  }

  parts->deviceId = platform::deviceIdentity(options.dataDir);
  parts->backend = std::make_unique<platform::BackendClient>(*parts->http, settings.backendUrl,
                                                             settings.titleId);
  parts->world = &world;
  world.addSystem(*parts->http);
  rewards::RewardsServices::install(*parts->backend, *parts->http, settings, parts->deviceId);
  rewards::buildRewardsSession(settings);
  return std::unique_ptr<RewardsRuntime>(new RewardsRuntime(std::move(parts)));
}

RewardsRuntime::RewardsRuntime(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

RewardsRuntime::~RewardsRuntime() {
  rewards::RewardsServices::uninstall();
  parts_->world->removeSystem(*parts_->http);
  // Closing the client's kept-alive connections first lets the server stop without waiting.
  parts_->backend.reset();
  parts_->http.reset();
  parts_->embedded.reset();
}

const rewards::RewardsSettings& RewardsRuntime::settings() const {
  return parts_->settings;
}
server::Server* RewardsRuntime::embeddedServer() const {
  return parts_->embedded ? parts_->embedded->server() : nullptr;
}
tools::SandboxWallet* RewardsRuntime::sandboxWallet() const {
  return parts_->embedded ? parts_->embedded->wallet() : nullptr;
}

void RewardsRuntime::drain(std::chrono::milliseconds limit) {
  parts_->http->drain(limit);
}

}  // namespace app
