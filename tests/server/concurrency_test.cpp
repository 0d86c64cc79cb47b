// The daily cap under 64 simultaneous withdrawals, many accounts withdrawing to one wallet, and
// the daily credit limit under many players crediting at once: one server on each store, and two
// server processes sharing one PostgreSQL database.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "server/store/database.h"
#include "tests/server/support/child_process.h"
#include "tests/server/support/rig.h"

namespace {

using test_support::Rig;
using test_support::Store;

constexpr int kRequests = 64;

// Sends the withdrawals at once, spread over the servers; answers how many were paid.
int withdrawAtOnce(const std::vector<std::string>& baseUrls, const std::string& ticket) {
  std::atomic<int> paid{0};
  std::atomic<int> ready{0};
  std::vector<std::thread> senders;
  for (int i = 0; i < kRequests; ++i) {
    senders.emplace_back([&, i] {
      test_support::ApiClient api{baseUrls[static_cast<std::size_t>(i) % baseUrls.size()]};
      ++ready;
      while (ready.load() < kRequests) std::this_thread::yield();
      try {
        if (api.cloud(ticket, "withdraw", {{"amount", 50}})["success"].get<bool>()) ++paid;
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    });
  }
  for (auto& sender : senders) sender.join();
  return paid.load();
}

void expectExactlyTheCapPaid(Rig& rig, const std::string& ticket, int paid) {
  auto api = rig.client();
  EXPECT_EQ(paid, 4);
  EXPECT_EQ(api.points(ticket), 800);
  EXPECT_EQ(api.cloud(ticket, "getsatRedeemed")["data"], "200");
  std::int64_t millisats = 0;
  for (const auto& payment : rig.wallet.payments()) millisats += payment.millisats;
  EXPECT_EQ(millisats, 200 * 1000);
}

constexpr int kCreditingPlayers = 24;
constexpr int kCreditsEach = 8;
constexpr int kCredit = 10;
constexpr int kCreditsPerDay = 50;

Rig creditLimitedRig(Store store) {
  return Rig{store, [](server::ServerConfig& config) {
               config.limits.maxCreditPerDay = kCreditsPerDay;
               // Every credit of a player is queued at once.
               config.verify.perPlayerQueueLimit = kCreditsEach;
               config.verify.workers = 8;
             }};
}

// Every player sends its credits at once, spread over the servers; then each player must have
// exactly the day's limit booked once, on its balance and in its ledger.
void creditAtOnceAndCheck(Rig& rig, const std::vector<std::string>& baseUrls) {
  std::vector<std::string> tickets;
  for (int p = 0; p < kCreditingPlayers; ++p) {
    tickets.push_back(rig.client().login("crediting-" + std::to_string(p)));
  }
  std::vector<std::atomic<int>> booked(kCreditingPlayers);
  std::atomic<int> ready{0};
  std::vector<std::thread> senders;
  constexpr int kSenders = kCreditingPlayers * kCreditsEach;
  for (int i = 0; i < kSenders; ++i) {
    senders.emplace_back([&, i] {
      const int player = i % kCreditingPlayers;
      test_support::ApiClient api{baseUrls[static_cast<std::size_t>(i) % baseUrls.size()]};
      ++ready;
      while (ready.load() < kSenders) std::this_thread::yield();
      try {
        const auto result = api.addPoint(tickets[static_cast<std::size_t>(player)], kCredit);
        if (result["status"] == "credited") ++booked[static_cast<std::size_t>(player)];
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    });
  }
  for (auto& sender : senders) sender.join();

  const auto database = server::openDatabase(rig.config.database, 1);
  const auto ledger = database->runAlone(
      "SELECT player_id, COUNT(*), SUM(amount), MAX(balance_after) FROM ledger "
      "WHERE kind = 'credit' GROUP BY player_id");
  EXPECT_EQ(ledger.size(), static_cast<std::size_t>(kCreditingPlayers));
  for (const auto& row : ledger) {
    EXPECT_EQ(row.integer(1), kCreditsPerDay / kCredit) << row.text(0);
    EXPECT_EQ(row.integer(2), kCreditsPerDay) << row.text(0);
    EXPECT_EQ(row.integer(3), kCreditsPerDay) << row.text(0);
  }
  auto api = rig.client();
  for (int p = 0; p < kCreditingPlayers; ++p) {
    EXPECT_EQ(booked[static_cast<std::size_t>(p)].load(), kCreditsPerDay / kCredit);
    EXPECT_EQ(api.points(tickets[static_cast<std::size_t>(p)]), kCreditsPerDay);
  }
}

constexpr int kAccountsOfOneWallet = 10;

// Each of many new accounts earns 200 sats with addPoint, links the one wallet and withdraws
// them, all at once and spread over the servers: the wallet is paid its day's cap once.
void manyAccountsWithdrawToOneWallet(Rig& rig, const std::vector<std::string>& baseUrls) {
  std::atomic<int> ready{0};
  std::atomic<int> paid{0};
  std::vector<std::thread> accounts;
  for (int i = 0; i < kAccountsOfOneWallet; ++i) {
    accounts.emplace_back([&, i] {
      test_support::ApiClient api{baseUrls[static_cast<std::size_t>(i) % baseUrls.size()]};
      try {
        const auto ticket = api.login("sybil-" + std::to_string(i));
        for (int credit = 0; credit < 2; ++credit) {
          if (!api.addPoint(ticket, 100)["success"].get<bool>()) {
            ADD_FAILURE() << "credit refused";
          }
        }
        ++ready;
        while (ready.load() < kAccountsOfOneWallet) std::this_thread::yield();
        api.linkWallet(ticket, rig.wallet.baseUrl(), rig.config.wallet.clientId, "one-wallet");
        if (api.cloud(ticket, "withdraw", {{"amount", 200}})["success"].get<bool>()) ++paid;
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    });
  }
  for (auto& account : accounts) account.join();
  EXPECT_EQ(paid.load(), 1);
  std::int64_t millisats = 0;
  for (const auto& payment : rig.wallet.payments()) millisats += payment.millisats;
  EXPECT_EQ(millisats, 200 * 1000);
  const auto database = server::openDatabase(rig.config.database, 1);
  EXPECT_EQ(database->runAlone("SELECT SUM(balance) FROM players").front().integer(0),
            (kAccountsOfOneWallet - 1) * 200);
  EXPECT_EQ(database->runAlone("SELECT COUNT(*) FROM players WHERE wallet_user_id IS NOT NULL")
                .front()
                .integer(0),
            1);
}

class ServerConcurrency : public testing::TestWithParam<Store> {};

// Many players withdrawing at once, more than the cap allows each: every player is paid the cap
// once, in intents and ledger rows of its own.
TEST_P(ServerConcurrency, SimultaneousWithdrawalsOfManyPlayersPayEachTheCapOnce) {
  Rig rig{GetParam()};
  constexpr int kPlayers = 16;
  constexpr int kEach = 6;
  std::vector<std::string> tickets;
  for (int p = 0; p < kPlayers; ++p) {
    tickets.push_back(rig.fundedPlayer("withdrawer-" + std::to_string(p), 300));
  }
  std::atomic<int> paid{0};
  std::atomic<int> ready{0};
  std::vector<std::thread> senders;
  for (int i = 0; i < kPlayers * kEach; ++i) {
    senders.emplace_back([&, i] {
      test_support::ApiClient api{rig.server->baseUrl()};
      ++ready;
      while (ready.load() < kPlayers * kEach) std::this_thread::yield();
      try {
        const auto& ticket = tickets[static_cast<std::size_t>(i % kPlayers)];
        if (api.cloud(ticket, "withdraw", {{"amount", 50}})["success"].get<bool>()) ++paid;
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    });
  }
  for (auto& sender : senders) sender.join();
  EXPECT_EQ(paid.load(), kPlayers * 4);
  auto api = rig.client();
  for (const auto& ticket : tickets) EXPECT_EQ(api.points(ticket), 100);
  std::map<std::string, std::int64_t> millisats;
  for (const auto& payment : rig.wallet.payments())
    millisats[payment.gamertag] += payment.millisats;
  ASSERT_EQ(millisats.size(), static_cast<std::size_t>(kPlayers));
  for (const auto& [gamertag, paidTo] : millisats) EXPECT_EQ(paidTo, 200 * 1000) << gamertag;
  // A stopping server records the paid payouts it answered before it returns.
  rig.server->stop();
  const auto database = server::openDatabase(rig.config.database, 1);
  const auto unmatched = database->runAlone(
      "SELECT COUNT(*) FROM ledger l JOIN payouts p ON p.id = l.payout_id "
      "WHERE l.kind = 'withdrawal' AND (p.player_id <> l.player_id OR p.amount <> -l.amount "
      "OR p.status <> 'paid')");
  EXPECT_EQ(unmatched.front().integer(0), 0);
  EXPECT_EQ(database->runAlone("SELECT COUNT(*) FROM payouts").front().integer(0), kPlayers * 4);
}

TEST_P(ServerConcurrency, SimultaneousCreditsOfManyPlayersBookEachOnceUpToTheDailyLimit) {
  Rig rig = creditLimitedRig(GetParam());
  creditAtOnceAndCheck(rig, {rig.server->baseUrl()});
}

TEST_P(ServerConcurrency, SimultaneousWithdrawalsPayExactlyTheDailyCap) {
  Rig rig{GetParam()};
  rig.wallet.setPaymentMode(tools::PaymentMode::Settle, std::chrono::milliseconds{20});
  const auto ticket = rig.fundedPlayer("rusher", 1000);
  const int paid = withdrawAtOnce({rig.server->baseUrl()}, ticket);
  expectExactlyTheCapPaid(rig, ticket, paid);
}

TEST_P(ServerConcurrency, ManyAccountsWithdrawingToOneWalletAtOnceArePaidItsCapOnce) {
  Rig rig{GetParam()};
  manyAccountsWithdrawToOneWallet(rig, {rig.server->baseUrl()});
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerConcurrency, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

TEST(ServerConcurrency, TwoServerProcessesOnOnePostgresHoldTheCapTogether) {
  Rig rig{Store::Postgres};
  rig.wallet.setPaymentMode(tools::PaymentMode::Settle, std::chrono::milliseconds{20});
  const auto ticket = rig.fundedPlayer("rusher", 1000);
  const auto configFile = rig.database.folder() / "server.toml";
  test_support::writeServerConfigFile(configFile, rig.config);
  const auto first = test_support::startServerProcess(configFile);
  const auto second = test_support::startServerProcess(configFile);
  const int paid = withdrawAtOnce({first.baseUrl, second.baseUrl}, ticket);
  expectExactlyTheCapPaid(rig, ticket, paid);
}

TEST(ServerConcurrency, TwoServerProcessesOnOnePostgresCreditTheSamePlayersOnce) {
  Rig rig = creditLimitedRig(Store::Postgres);
  const auto configFile = rig.database.folder() / "server.toml";
  test_support::writeServerConfigFile(configFile, rig.config);
  const auto first = test_support::startServerProcess(configFile);
  const auto second = test_support::startServerProcess(configFile);
  creditAtOnceAndCheck(rig, {first.baseUrl, second.baseUrl});
}

TEST(ServerConcurrency, TwoServerProcessesOnOnePostgresPayOneWalletItsCapOnce) {
  Rig rig{Store::Postgres};
  const auto configFile = rig.database.folder() / "server.toml";
  test_support::writeServerConfigFile(configFile, rig.config);
  const auto first = test_support::startServerProcess(configFile);
  const auto second = test_support::startServerProcess(configFile);
  manyAccountsWithdrawToOneWallet(rig, {first.baseUrl, second.baseUrl});
}

}  // namespace
