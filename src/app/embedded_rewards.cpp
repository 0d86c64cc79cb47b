// The rewards server and the sandbox wallet embedded on loopback, with their files in the data
// folder.
#include "app/embedded_rewards.h"

#include <stdexcept>

#include "menus/daily/game_data_folder.h"
#include "platform/core/build_id.h"
#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "rewards/url_text.h"
#include "server/server.h"
#include "tools/sandbox_wallet/sandbox_wallet.h"

namespace app {

namespace {

constexpr int kEmbeddedThreads = 4;
constexpr const char* kServerDatabase = "rewards.sqlite3";
constexpr const char* kSandboxLedger = "sandbox-wallet-ledger.jsonl";
// A login whose redirect starts the game again is finished with the codes of the run before.
constexpr const char* kSandboxCodes = "sandbox-wallet-codes.json";

// The embedded server replays wins with this very build. Its sandbox wallet pays nothing real,
// so the speed rule is waived: headless runs, faster than real time, earn too.
void verifyWithThisBuild(server::ServerVerify& verify, std::filesystem::path verifier) {
  if (verifier.empty()) verifier = std::filesystem::read_symlink("/proc/self/exe");
  verify.speedRule = false;
  verify.builds = {
      {std::string{platform::buildId()},
       {verifier.string(), "--game-data", menus::gameDataFolder().string(), "--verify-run", "-"},
       {}}};
#if defined(__SANITIZE_ADDRESS__)
  verify.memoryMb = 0;  // an address-sanitised build reserves far more address space than it uses
#endif
}

}  // namespace

std::variant<std::unique_ptr<EmbeddedRewards>, std::string> EmbeddedRewards::start(
    rewards::RewardsSettings& settings, RewardsRuntimeOptions& options) {
  auto started = std::unique_ptr<EmbeddedRewards>(new EmbeddedRewards);
  try {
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
      wallet.redirectUris = {settings.redirectUrl};
      wallet.autoApprove = settings.sandboxAutoApprove;
      wallet.gamertag = settings.sandboxGamertag;
      wallet.email = settings.sandboxEmail;
      wallet.ledgerFile = (options.dataDir / kSandboxLedger).string();
      wallet.codesFile = (options.dataDir / kSandboxCodes).string();
      started->sandbox_ = std::make_unique<tools::SandboxWallet>(wallet);
      started->sandbox_->start();
      settings.walletBaseUrl = started->sandbox_->baseUrl();
      config.wallet.apiKey = apiKey;
      config.wallet.clientSecret = clientSecret;
    } else {
      server::applyEnvironment(config, server::processEnvironment);
    }
    config.wallet.baseUrl = rewards::withTrailingSlash(settings.walletBaseUrl);
    started->server_ = std::make_unique<server::Server>(config, options.serverClock);
    started->server_->start();
    settings.backendUrl = started->server_->baseUrl();
    Log::info("rewards server embedded at {}", settings.backendUrl);
  } catch (const std::exception& error) {
    return std::string("the embedded rewards server cannot start: ") + error.what();
  }
  return started;
}

EmbeddedRewards::~EmbeddedRewards() {
  if (server_) server_->stop();
  if (sandbox_) sandbox_->stop();
}

}  // namespace app
