// kill -9 of a server process during a stream of credits from many players loses no credit it
// acknowledged, and books none twice; PostgreSQL connections cut under such a stream lose none
// either.
#include <gtest/gtest.h>

#include <pqxx/pqxx>

#include <csignal>
#include <thread>

#include "server/ledger/sats_ledger.h"
#include "tests/server/support/child_process.h"
#include "tests/server/support/rig.h"

namespace {

using test_support::Store;

// In the first two tests sixteen threads credit one point per call, each for its own player, while
// the server process is killed or its PostgreSQL sessions are ended. Every thread counts the
// answers it got in its own atomic slot; after the join these counts are compared with the points
// the API reports and with the ledger rows read straight from the database. As each credit is
// worth 1, acknowledged credits, points and rows can be compared directly. Logins come before the
// threads start, and the counts are read only after they are joined.
constexpr int kSenders = 16;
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
  std::vector<std::string> tickets;
  for (int i = 0; i < kSenders; ++i) {
    tickets.push_back(
        test_support::ApiClient{running.baseUrl}.login("steady-" + std::to_string(i)));
  }
  std::vector<std::atomic<int>> acknowledgedEach(kSenders);
  std::atomic<int> acknowledged{0};
  std::vector<std::thread> senders;
  for (int i = 0; i < kSenders; ++i) {
    senders.emplace_back([&, i] {
      test_support::ApiClient api{running.baseUrl};
      const auto& ticket = tickets[static_cast<std::size_t>(i)];
      try {
        for (;;) {
          // Acknowledged once credited; a queued run is not booked yet.
          if (api.addPoint(ticket, 1)["status"] != "credited") return;
          ++acknowledgedEach[static_cast<std::size_t>(i)];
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
  const auto db = server::openDatabase(config.database, 1);
  for (int i = 0; i < kSenders; ++i) {
    const auto name = "steady-" + std::to_string(i);
    const auto ticket = api.login(name);
    const auto playerId = api.post("GetAccountInfo", nlohmann::json::object(), ticket)
                              .body["data"]["AccountInfo"]["PlayFabId"]
                              .get<std::string>();
    // One statement, so one snapshot on both stores (PostgreSQL's read-committed transactions take
    // one per statement): the restarted server may be booking the run in flight at the kill.
    const auto row = db->runAlone(
                           "SELECT balance, (SELECT COUNT(*) FROM ledger WHERE player_id = $1) "
                           "FROM players WHERE id = $1",
                           {playerId})
                         .front();
    const std::int64_t points = row.integer(0);
    const std::int64_t ledgerRows = row.integer(1);
    const int acknowledgedHere = acknowledgedEach[static_cast<std::size_t>(i)].load();
    EXPECT_GE(points, acknowledgedHere) << name;
    // The credit in flight at the kill may have committed, or be booked by the restarted server,
    // without its answer reaching the client.
    EXPECT_LE(points, acknowledgedHere + 1) << name;
    EXPECT_EQ(ledgerRows, points) << name;
  }
}

// The lambda names each instance after its store instead of by index, so a failure shows which
// database it came from.
INSTANTIATE_TEST_SUITE_P(Stores, ServerCrash, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

// The server's connections to PostgreSQL are cut again and again while players credit: a request
// may fail, but every balance is its ledger, every acknowledged credit is in it, no more are
// booked than were sent; once the cuts stop, requests go through again at once.
TEST(ServerCrash, CutDatabaseConnectionsFailRequestsButKeepEveryCreditAccounted) {
  test_support::Rig rig{Store::Postgres, [](server::ServerConfig& config) {
                          config.limits.maxCreditPerDay = 1000000;
                        }};
  std::vector<std::string> tickets;
  for (int i = 0; i < kSenders; ++i)
    tickets.push_back(rig.client().login("cut-" + std::to_string(i)));
  std::vector<std::atomic<int>> acknowledged(kSenders);
  std::vector<std::atomic<int>> failed(kSenders);
  std::atomic<bool> cutting{true};
  std::vector<std::thread> senders;
  for (int i = 0; i < kSenders; ++i) {
    senders.emplace_back([&, i] {
      auto api = rig.client();
      while (cutting.load()) {
        try {
          if (api.addPoint(tickets[static_cast<std::size_t>(i)], 1)["status"] == "credited") {
            ++acknowledged[static_cast<std::size_t>(i)];
            continue;
          }
        } catch (const std::exception&) {
        }
        ++failed[static_cast<std::size_t>(i)];
      }
    });
  }
  pqxx::connection admin{rig.database.address()};
  int cuts = 0;
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds{1500};
       std::chrono::steady_clock::now() < until;) {
    pqxx::nontransaction cut{admin};
    cuts += static_cast<int>(cut.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                      "WHERE datname = current_database() AND pid <> "
                                      "pg_backend_pid() AND backend_type = 'client backend'")
                                 .size());
    std::this_thread::sleep_for(std::chrono::milliseconds{30});
  }
  cutting = false;
  for (auto& sender : senders) sender.join();
  EXPECT_GT(cuts, 0);

  auto api = rig.client();
  const auto db = server::openDatabase(rig.config.database, 1);
  const server::ServerClock clock{[] { return std::chrono::system_clock::now(); },
                                  std::chrono::minutes{0}};
  server::SatsLedger ledger{*db, clock};
  int failures = 0;
  for (int i = 0; i < kSenders; ++i) {
    const auto& ticket = tickets[static_cast<std::size_t>(i)];
    const auto points = api.points(ticket);
    const int ok = acknowledged[static_cast<std::size_t>(i)].load();
    const int notOk = failed[static_cast<std::size_t>(i)].load();
    failures += notOk;
    EXPECT_GE(points, ok) << i;
    EXPECT_LE(points, ok + notOk) << i;
    const auto playerId = rig.playerIdOf(ticket);
    EXPECT_EQ(static_cast<std::int64_t>(ledger.history(playerId, 1000000).size()), points) << i;
    EXPECT_TRUE(api.addPoint(ticket, 1)["success"].get<bool>()) << i;
  }
  EXPECT_GT(failures, 0) << "no request met a cut connection";
}

// A restart or an administrator ends the pooled connections while they sit idle: the next
// requests take new ones and never see the loss.
TEST(ServerCrash, ConnectionsEndedWhileIdleAreReplacedUnseen) {
  test_support::Rig rig{Store::Postgres};
  auto api = rig.client();
  const auto ticket = api.login("idle-cut");
  for (int i = 0; i < 8; ++i) api.addPoint(ticket, 1);
  pqxx::connection admin{rig.database.address()};
  pqxx::nontransaction cut{admin};
  const auto others =
      "FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
      "pg_backend_pid() AND backend_type = 'client backend'";
  EXPECT_GT(cut.exec(std::string{"SELECT pg_terminate_backend(pid) "} + others).size(), 0u);
  while (cut.exec1(std::string{"SELECT count(*) "} + others)[0].as<int>() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds{5});
  }
  for (int i = 0; i < 8; ++i) {
    const auto credited = api.addPoint(ticket, 1);
    EXPECT_TRUE(credited["success"].get<bool>()) << i << ": " << credited;
  }
  EXPECT_EQ(api.points(ticket), 16);
}

}  // namespace
