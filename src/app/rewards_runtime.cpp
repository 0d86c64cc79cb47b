// Starting the embedded server and sandbox wallet, and installing the rewards' services.
#include "app/rewards_runtime.h"

#include <stdexcept>

#include "menus/daily/game_data_folder.h"
#include "platform/core/build_id.h"
#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "platform/net/backend_client.h"
#include "platform/net/device_identity.h"
#include "platform/net/http_client.h"
#include "rewards/RewardsServices.h"
#include "rewards/rewards_session.h"
#include "server/server.h"
#include "tools/sandbox_wallet/sandbox_wallet.h"

namespace app {

namespace {

constexpr int kEmbeddedThreads = 4;
constexpr const char* kServerDatabase = "rewards.sqlite3";
constexpr const char* kSandboxLedger = "sandbox-wallet-ledger.jsonl";
// A login whose redirect starts the game again is finished with the codes of the run before.
constexpr const char* kSandboxCodes = "sandbox-wallet-codes.json";

std::string withSlash(std::string url) {
  if (!url.empty() && url.back() != '/') url += '/';
  return url;
}

// The embedded server replays wins with this very build. Its sandbox wallet pays nothing real,
// so the speed rule is waived: headless runs, faster than real time, earn too.
void verifyWithThisBuild(server::ServerVerify& verify, std::filesystem::path verifier) {
  if (verifier.empty()) verifier = std::filesystem::read_symlink("/proc/self/exe");
  verify.speedRule = false;
  verify.builds = {
      {std::string{platform::buildId()},
       {verifier.string(), "--game-data", menus::gameDataFolder().string(), "--verify-run", "-"}}};
#if defined(__SANITIZE_ADDRESS__)
  verify.memoryMb = 0;  // an address-sanitised build reserves far more address space than it uses
#endif
}

}  // namespace

struct RewardsRuntime::Parts {
  rewards::RewardsSettings settings;
  std::string deviceId;
  std::unique_ptr<tools::SandboxWallet> sandbox;
  std::unique_ptr<server::Server> server;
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
  try {
    if (settings.backendUrl.empty()) {
      // Both halves of the embedded pair share secrets made for this run only.
      const std::string apiKey = platform::secureRandomHex(24);
      const std::string clientSecret = platform::secureRandomHex(24);
      server::ServerConfig config;
      config.listenHost = "127.0.0.1";
      config.listenPort = 0;
      config.adminPort = 0;  // no fixed port: another game or server may hold it
      config.database = "sqlite:" + (options.dataDir / kServerDatabase).string();
      config.threads = kEmbeddedThreads;
      config.limits.dailyWithdrawCapSats = settings.satsRedeemedValue;
      config.wheel.prizesFile = (menus::gameDataFolder() / "wheel_prizes.json").string();
      verifyWithThisBuild(config.verify, options.verifier);
      config.wallet.clientId = settings.clientId;
      if (settings.walletBaseUrl.empty()) {
        tools::SandboxWalletConfig wallet;
        wallet.port = 0;
        wallet.apiKey = apiKey;
        wallet.clientId = settings.clientId;
        wallet.clientSecret = clientSecret;
        wallet.autoApprove = settings.sandboxAutoApprove;
        wallet.gamertag = settings.sandboxGamertag;
        wallet.email = settings.sandboxEmail;
        wallet.ledgerFile = (options.dataDir / kSandboxLedger).string();
        wallet.codesFile = (options.dataDir / kSandboxCodes).string();
        parts->sandbox = std::make_unique<tools::SandboxWallet>(wallet);
        parts->sandbox->start();
        settings.walletBaseUrl = parts->sandbox->baseUrl();
        config.wallet.apiKey = apiKey;
        config.wallet.clientSecret = clientSecret;
      } else {
        server::applyEnvironment(config, server::processEnvironment);
      }
      config.wallet.baseUrl = withSlash(settings.walletBaseUrl);
      parts->server = std::make_unique<server::Server>(config, options.serverClock);
      parts->server->start();
      settings.backendUrl = parts->server->baseUrl();
      Log::info("rewards server embedded at {}", settings.backendUrl);
    }
  } catch (const std::exception& error) {
    return std::string("the embedded rewards server cannot start: ") + error.what();
  }
  settings.backendUrl = withSlash(settings.backendUrl);
  settings.walletBaseUrl = withSlash(settings.walletBaseUrl);
  if (settings.worldTimeUrl.empty()) settings.worldTimeUrl = settings.backendUrl;
  settings.worldTimeUrl = withSlash(settings.worldTimeUrl);
  if (settings.databaseRootUrl.empty()) settings.databaseRootUrl = settings.backendUrl + "users/";
  settings.databaseRootUrl = withSlash(settings.databaseRootUrl);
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
  if (parts_->server) parts_->server->stop();
  if (parts_->sandbox) parts_->sandbox->stop();
}

const rewards::RewardsSettings& RewardsRuntime::settings() const {
  return parts_->settings;
}
server::Server* RewardsRuntime::embeddedServer() const {
  return parts_->server.get();
}
tools::SandboxWallet* RewardsRuntime::sandboxWallet() const {
  return parts_->sandbox.get();
}

void RewardsRuntime::drain(std::chrono::milliseconds limit) {
  parts_->http->drain(limit);
}

}  // namespace app
