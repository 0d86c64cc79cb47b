// Test rigs: real servers on loopback, real databases, each in its own scratch space.
#include "tests/server/support/rig.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/core/crypto.h"
#include "server/ledger/sats_ledger.h"
#include "server/store/database.h"
#include "tests/server/support/fake_verifier.h"

namespace test_support {

std::string storeName(Store store) {
  return store == Store::Sqlite ? "Sqlite" : "Postgres";
}

TempDir::TempDir()
    : path_(std::filesystem::temp_directory_path() /
            ("satsferry-test-" + platform::secureRandomHex(8))) {
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ScratchDatabase::ScratchDatabase(Store store) {
  if (store == Store::Sqlite) {
    address_ = "sqlite:" + (dir_.path() / "rewards.sqlite3").string();
  } else {
    postgres_.emplace();
    address_ = postgres_->url();
  }
}

tools::SandboxWalletConfig testWalletConfig() {
  tools::SandboxWalletConfig config;
  config.port = 0;
  config.apiKey = "test-key-" + platform::secureRandomHex(8);
  config.clientSecret = "test-secret-" + platform::secureRandomHex(8);
  config.autoApprove = true;
  config.hang = std::chrono::milliseconds{5000};
  return config;
}

server::ServerConfig testServerConfig(const std::string& database,
                                      const tools::SandboxWalletConfig& walletConfig,
                                      const tools::SandboxWallet& wallet) {
  server::ServerConfig config;
  config.listenPort = 0;
  config.adminPort = 0;
  config.database = database;
  config.databaseConnections = 8;
  config.threads = 96;
  config.maxConnectionsPerAddress = 0;  // every test client is on loopback
  config.sessionSecret = "test-session-secret";
  config.limits.requestsPerSecond = 10000;
  config.limits.requestBurst = 10000;
  config.limits.loginsPerSecond = 10000;
  config.limits.loginBurst = 10000;
  config.reconcileInterval = std::chrono::seconds{3600};
  config.limits.maxCreditPerCall = 100;
  config.verify.speedRule = false;
  // Answers carry the verdict however loaded the machine; tests of "queued" set less.
  config.verify.answerWait = std::chrono::seconds{120};
  addFakeVerifierBuilds(config.verify);
  config.wallet.baseUrl = wallet.baseUrl();
  config.wallet.apiKey = walletConfig.apiKey;
  config.wallet.clientId = walletConfig.clientId;
  config.wallet.clientSecret = walletConfig.clientSecret;
  // Generous for slow sanitizer builds on small machines; the sandbox hangs longer still.
  config.wallet.timeout = std::chrono::milliseconds{2000};
  return config;
}

Rig::Rig(Store store, const std::function<void(server::ServerConfig&)>& adjust, server::Clock clock)
    : database(store), walletConfig(testWalletConfig()), wallet(walletConfig) {
  wallet.start();
  config = testServerConfig(database.address(), walletConfig, wallet);
  if (adjust) adjust(config);
  server = std::make_unique<server::Server>(config, std::move(clock));
  server->start();
}

std::string Rig::metrics() const {
  const auto url = server->metricsUrl();
  const auto path = url.find('/', url.find("//") + 2);
  httplib::Client admin{url.substr(0, path)};
  const auto answer = admin.Get(url.substr(path));
  if (!answer || answer->status != 200) throw std::runtime_error("cannot scrape " + url);
  return answer->body;
}

std::string Rig::playerIdOf(const std::string& ticket) {
  return client()
      .post("GetAccountInfo", nlohmann::json::object(), ticket)
      .body["data"]["AccountInfo"]["PlayFabId"]
      .get<std::string>();
}

std::string Rig::fundedPlayer(const std::string& name, std::int64_t balance) {
  auto api = client();
  const auto ticket = api.login(name);
  const auto linked = api.linkWallet(ticket, wallet.baseUrl(), config.wallet.clientId, name);
  if (!linked["success"].get<bool>()) throw std::runtime_error("link failed: " + linked.dump());
  const auto database = server::openDatabase(config.database, 1);
  const server::ServerClock clock{[] { return std::chrono::system_clock::now(); },
                                  std::chrono::minutes{0}};
  server::SatsLedger ledger{*database, clock};
  if (ledger.adjust(playerIdOf(ticket), balance, "test funding") != server::AdjustRefusal::None) {
    throw std::runtime_error("funding failed");
  }
  return ticket;
}

void sendAtOnce(int count, const std::function<void(int)>& send) {
  std::atomic<int> ready{0};
  std::vector<std::thread> senders;
  for (int i = 0; i < count; ++i) {
    senders.emplace_back([&, i] {
      ++ready;
      while (ready.load() < count) std::this_thread::yield();
      try {
        send(i);
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    });
  }
  for (auto& sender : senders) sender.join();
}

std::int64_t Rig::paidMillisats() const {
  std::int64_t total = 0;
  for (const auto& payment : wallet.payments()) total += payment.millisats;
  return total;
}

}  // namespace test_support
