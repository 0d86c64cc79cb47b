// The day's budget of all payouts: many players withdrawing at once are paid no more than it, on
// one server of each store and on two server processes sharing PostgreSQL; refunds give it back.
#include <gtest/gtest.h>

#include <atomic>

#include "server/store/database.h"
#include "tests/server/support/child_process.h"
#include "tests/server/support/rig.h"

namespace {

using test_support::Rig;
using test_support::Store;

constexpr int kPlayers = 16;
constexpr int kEach = 4;
constexpr int kAmount = 50;
constexpr int kBudget = 450;

Rig budgetedRig(Store store) {
  return Rig{store,
             [](server::ServerConfig& config) { config.limits.dailyPayoutBudgetSats = kBudget; }};
}

// Every player withdraws its whole cap at once, spread over the servers: the budget is paid
// exactly, and a refused withdrawal debits nothing and says the day's payouts are spent.
void withdrawPastTheBudget(Rig& rig, const std::vector<std::string>& baseUrls) {
  std::vector<std::string> tickets;
  for (int p = 0; p < kPlayers; ++p) {
    tickets.push_back(rig.fundedPlayer("budgeted-" + std::to_string(p), kEach * kAmount));
  }
  std::atomic<int> paid{0};
  test_support::sendAtOnce(kPlayers * kEach, [&](int i) {
    test_support::ApiClient api{baseUrls[static_cast<std::size_t>(i) % baseUrls.size()]};
    const auto& ticket = tickets[static_cast<std::size_t>(i % kPlayers)];
    const auto answer = api.cloud(ticket, "withdraw", {{"amount", kAmount}});
    if (answer["success"].get<bool>()) {
      ++paid;
    } else {
      EXPECT_NE(answer["data"].get<std::string>().find("payouts are all spent"), std::string::npos)
          << answer.dump();
    }
  });
  EXPECT_EQ(paid.load(), kBudget / kAmount);
  EXPECT_EQ(rig.paidMillisats(), kBudget * 1000);
  const auto database = server::openDatabase(rig.config.database, 1);
  EXPECT_EQ(database->runAlone("SELECT SUM(balance) FROM players").front().integer(0),
            kPlayers * kEach * kAmount - kBudget);
  EXPECT_EQ(database->runAlone("SELECT COUNT(*) FROM ledger WHERE kind = 'withdrawal'")
                .front()
                .integer(0),
            kBudget / kAmount);
}

class ServerPayoutBudget : public testing::TestWithParam<Store> {};

TEST_P(ServerPayoutBudget, ManyWithdrawalsAtOnceArePaidNoMoreThanTheDaysBudget) {
  Rig rig = budgetedRig(GetParam());
  withdrawPastTheBudget(rig, {rig.server->baseUrl()});
}

TEST_P(ServerPayoutBudget, ARefundGivesTheBudgetBackAndTheRestIsOffered) {
  Rig rig = budgetedRig(GetParam());
  auto api = rig.client();
  const auto first = rig.fundedPlayer("first", 1000);
  const auto refunded = rig.fundedPlayer("refunded", 1000);
  const auto last = rig.fundedPlayer("last", 1000);
  EXPECT_TRUE(api.cloud(first, "withdraw", {{"amount", 200}})["success"].get<bool>());
  rig.wallet.setPaymentMode(tools::PaymentMode::Fail, {});
  EXPECT_FALSE(api.cloud(refunded, "withdraw", {{"amount", 200}})["success"].get<bool>());
  rig.wallet.setPaymentMode(tools::PaymentMode::Settle, {});
  EXPECT_TRUE(api.cloud(refunded, "withdraw", {{"amount", 200}})["success"].get<bool>());

  const auto over = api.cloud(last, "withdraw", {{"amount", 100}});
  EXPECT_FALSE(over["success"].get<bool>());
  EXPECT_NE(over["data"].get<std::string>().find("Only 50 sats can be paid out today"),
            std::string::npos)
      << over.dump();
  EXPECT_EQ(api.points(last), 1000);
  EXPECT_TRUE(api.cloud(last, "withdraw", {{"amount", 50}})["success"].get<bool>());
  EXPECT_EQ(rig.paidMillisats(), kBudget * 1000);
}

TEST_P(ServerPayoutBudget, ANewServerDayHasTheWholeBudgetAgain) {
  test_support::TestClock clock;
  Rig rig{GetParam(),
          [](server::ServerConfig& config) { config.limits.dailyPayoutBudgetSats = 150; },
          clock.clock()};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("daily", 1000);
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 150}})["success"].get<bool>());
  EXPECT_FALSE(api.cloud(ticket, "withdraw", {{"amount", 1}})["success"].get<bool>());
  clock.advanceDays(1);
  const auto tomorrow = api.login("daily");
  EXPECT_TRUE(api.cloud(tomorrow, "withdraw", {{"amount", 150}})["success"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerPayoutBudget,
                         testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

TEST(ServerPayoutBudget, TwoServerProcessesOnOnePostgresShareTheBudget) {
  Rig rig = budgetedRig(Store::Postgres);
  const auto configFile = rig.database.folder() / "server.toml";
  test_support::writeServerConfigFile(configFile, rig.config);
  const auto first = test_support::startServerProcess(configFile);
  const auto second = test_support::startServerProcess(configFile);
  withdrawPastTheBudget(rig, {first.baseUrl, second.baseUrl});
}

}  // namespace
