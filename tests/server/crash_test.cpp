// kill -9 of a server process during a stream of credits loses no credit it acknowledged.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "server/ledger/sats_ledger.h"
#include "tests/server/support/child_process.h"
#include "tests/server/support/rig.h"

namespace {

using test_support::Store;

constexpr int kSenders = 4;
constexpr int kAcknowledgedBeforeKill = 300;

class ServerCrash : public testing::TestWithParam<Store> {};

TEST_P(ServerCrash, KillNineLosesNoAcknowledgedCredit) {
  test_support::ScratchDatabase database{GetParam()};
  const auto walletConfig = test_support::testWalletConfig();
  tools::SandboxWallet wallet{walletConfig};
  wallet.start();
  auto config = test_support::testServerConfig(database.address(), walletConfig, wallet);
  config.limits.maxCreditPerDay = 1000000;
  const auto configFile = database.folder() / "server.toml";
  test_support::writeServerConfigFile(configFile, config);

  auto running = test_support::startServerProcess(configFile);
  const auto ticket = test_support::ApiClient{running.baseUrl}.login("steady");
  std::atomic<int> acknowledged{0};
  std::vector<std::thread> senders;
  for (int i = 0; i < kSenders; ++i) {
    senders.emplace_back([&] {
      test_support::ApiClient api{running.baseUrl};
      try {
        for (;;) {
          if (!api.cloud(ticket, "addPoint", {{"amount", 1}})["success"].get<bool>()) return;
          ++acknowledged;
        }
      } catch (const std::exception&) {
        // The server died under this request: it was never acknowledged.
      }
    });
  }
  while (acknowledged.load() < kAcknowledgedBeforeKill) {
    std::this_thread::sleep_for(std::chrono::milliseconds{1});
  }
  running.process->signal(SIGKILL);
  for (auto& sender : senders) sender.join();
  running.process->wait();

  const auto restarted = test_support::startServerProcess(configFile);
  test_support::ApiClient api{restarted.baseUrl};
  const auto points = api.points(api.login("steady"));
  EXPECT_GE(points, acknowledged.load());
  // Credits in flight at the kill may have committed without their answer reaching the client.
  EXPECT_LE(points, acknowledged.load() + kSenders);

  const auto db = server::openDatabase(config.database, 1);
  const server::ServerClock clock{[] { return std::chrono::system_clock::now(); },
                                  std::chrono::minutes{0}};
  server::SatsLedger ledger{*db, clock};
  const auto playerId = api.post("GetAccountInfo", nlohmann::json::object(), api.login("steady"))
                            .body["data"]["AccountInfo"]["PlayFabId"]
                            .get<std::string>();
  EXPECT_EQ(static_cast<std::int64_t>(ledger.history(playerId, 1000000).size()), points);
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerCrash, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

}  // namespace
