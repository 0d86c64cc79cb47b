// The operator commands of satsferry-server admin, run as a real process beside a live server.
#include <gtest/gtest.h>

#include "server/ledger/payout_book.h"
#include "tests/server/support/child_process.h"
#include "tests/server/support/rig.h"

namespace {

using test_support::Rig;
using test_support::Store;

test_support::AdminRun admin(const Rig& rig, std::vector<std::string> args) {
  return test_support::runAdmin(rig.config.database, std::move(args));
}

class ServerAdmin : public testing::TestWithParam<Store> {};

TEST_P(ServerAdmin, ListsPlayersShowsLedgersAndGrantsWithAReason) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("sailor", 40);
  const auto playerId = rig.playerIdOf(ticket);
  api.addPoint(ticket, 2);

  const auto players = admin(rig, {"players"});
  EXPECT_EQ(players.exitCode, 0);
  EXPECT_NE(players.output.find(playerId + "  -  42 sats"), std::string::npos) << players.output;

  const auto granted = admin(rig, {"grant", playerId, "8", "--reason", "support ticket 17"});
  EXPECT_EQ(granted.exitCode, 0) << granted.output;
  EXPECT_NE(granted.output.find("50 sats"), std::string::npos);
  const auto taken = admin(rig, {"grant", playerId, "--reason", "double grant", "--", "-8"});
  EXPECT_EQ(taken.exitCode, 0) << taken.output;
  EXPECT_EQ(admin(rig, {"grant", playerId, "--reason", "too much", "--", "-1000"}).exitCode, 1);
  EXPECT_EQ(api.points(ticket), 42);

  const auto ledger = admin(rig, {"ledger", playerId});
  EXPECT_EQ(ledger.exitCode, 0);
  EXPECT_NE(ledger.output.find("adjustment  +8  balance 50  admin: support ticket 17"),
            std::string::npos)
      << ledger.output;
  EXPECT_NE(ledger.output.find("credit  +2  balance 42  addPoint"), std::string::npos);
  EXPECT_EQ(admin(rig, {"balance", "NOSUCHPLAYER"}).exitCode, 1);
}

TEST_P(ServerAdmin, ListsAndResolvesHeldPayouts) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("held", 100);
  rig.wallet.setPaymentMode(tools::PaymentMode::Error, {});
  api.cloud(ticket, "withdraw", {{"amount", 30}});

  const auto listed = admin(rig, {"payouts"});
  EXPECT_NE(listed.output.find("30 sats  to held  held"), std::string::npos) << listed.output;
  EXPECT_EQ(listed.output.find("payouts running\n"), 0u) << listed.output;
  const auto heldLine = listed.output.substr(listed.output.find('\n') + 1);
  const auto id = heldLine.substr(0, heldLine.find(' '));
  EXPECT_EQ(admin(rig, {"resolve", id, "maybe", "--reason", "x"}).exitCode != 0, true);
  const auto refunded = admin(rig, {"resolve", id, "refund", "--reason", "never reached them"});
  EXPECT_EQ(refunded.exitCode, 0) << refunded.output;
  EXPECT_NE(refunded.output.find("refunded"), std::string::npos);
  EXPECT_EQ(admin(rig, {"resolve", id, "paid", "--reason", "again"}).exitCode, 1);
  EXPECT_EQ(admin(rig, {"payouts"}).output, "payouts running\nno pending or held payouts\n");
  EXPECT_EQ(api.points(ticket), 100);
}

TEST_P(ServerAdmin, PausedPayoutsDebitNothingUntilResumedAndMetricsShowThemAndTheBudget) {
  Rig rig{GetParam(),
          [](server::ServerConfig& config) { config.limits.dailyPayoutBudgetSats = 300; }};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("paused", 500);
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 100}})["success"].get<bool>());

  const auto paused = admin(rig, {"payouts", "pause"});
  EXPECT_EQ(paused.exitCode, 0);
  EXPECT_EQ(paused.output, "payouts paused\nno pending or held payouts\n");
  const auto refused = api.cloud(ticket, "withdraw", {{"amount", 50}});
  EXPECT_FALSE(refused["success"].get<bool>());
  EXPECT_NE(refused["data"].get<std::string>().find("paused"), std::string::npos) << refused.dump();
  EXPECT_EQ(api.points(ticket), 400);
  EXPECT_EQ(api.cloud(ticket, "getsatRedeemed")["data"], "100");
  EXPECT_EQ(rig.wallet.payments().size(), 1u);
  const auto whilePaused = rig.metrics();
  EXPECT_NE(whilePaused.find("\nsatsferry_payouts_paused 1\n"), std::string::npos) << whilePaused;
  EXPECT_NE(whilePaused.find("\nsatsferry_payout_budget_left_sats 200\n"), std::string::npos);
  EXPECT_EQ(admin(rig, {"payouts"}).output.find("payouts paused"), 0u);
  EXPECT_NE(admin(rig, {"payouts", "halt"}).exitCode, 0);

  EXPECT_EQ(admin(rig, {"payouts", "resume"}).output.find("payouts running"), 0u);
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 50}})["success"].get<bool>());
  EXPECT_EQ(api.points(ticket), 350);
  const auto resumed = rig.metrics();
  EXPECT_NE(resumed.find("\nsatsferry_payouts_paused 0\n"), std::string::npos) << resumed;
  EXPECT_NE(resumed.find("\nsatsferry_payout_budget_left_sats 150\n"), std::string::npos);
}

TEST_P(ServerAdmin, ListsPendingAndHeldPayoutsAndMetricsCountRefusalsApartFromHeld) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("mixed", 300);
  rig.wallet.setPaymentMode(tools::PaymentMode::Fail, {});
  api.cloud(ticket, "withdraw", {{"amount", 10}});
  rig.wallet.setPaymentMode(tools::PaymentMode::Error, {});
  api.cloud(ticket, "withdraw", {{"amount", 20}});
  rig.wallet.setPaymentMode(tools::PaymentMode::Pending, {});
  api.cloud(ticket, "withdraw", {{"amount", 30}});
  // One still in its call to the provider.
  const server::ServerClock clock{[] { return std::chrono::system_clock::now(); },
                                  std::chrono::minutes{0}};
  const auto database = server::openDatabase(rig.config.database, 1);
  server::PayoutBook book{*database, clock};
  ASSERT_TRUE(book.reserve(rig.playerIdOf(ticket), 40, {200, 20}).intent);

  const auto listed = admin(rig, {"payouts"}).output;
  for (const auto* line : {"\n2  ", "20 sats  to mixed  held", "\n3  ", "30 sats  to mixed  held",
                           "\n4  ", "40 sats  to mixed  pending"}) {
    EXPECT_NE(listed.find(line), std::string::npos) << line << '\n' << listed;
  }
  EXPECT_EQ(listed.find("10 sats"), std::string::npos) << listed;

  const auto metrics = rig.metrics();
  for (const auto* line :
       {"\nsatsferry_payouts_held 2\n", "\nsatsferry_failures_total{kind=\"withdraw_refused\"} 1\n",
        "\nsatsferry_payouts_total{outcome=\"held\"} 1\n",
        "\nsatsferry_payouts_total{outcome=\"refunded\"} 1\n"}) {
    EXPECT_NE(metrics.find(line), std::string::npos) << line << '\n' << metrics;
  }
}

TEST_P(ServerAdmin, WithoutABudgetNoBudgetIsShown) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto metrics = rig.metrics();
  EXPECT_NE(metrics.find("\nsatsferry_payouts_paused 0\n"), std::string::npos) << metrics;
  EXPECT_NE(metrics.find("\nsatsferry_payouts_held 0\n"), std::string::npos) << metrics;
  EXPECT_EQ(metrics.find("satsferry_payout_budget_left_sats"), std::string::npos);
  EXPECT_EQ(admin(rig, {"payouts"}).output, "payouts running\nno pending or held payouts\n");
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerAdmin, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

TEST(ServerAdmin, APauseHoldsForEveryServerProcessOnOnePostgres) {
  Rig rig{Store::Postgres};
  const auto ticket = rig.fundedPlayer("everywhere", 500);
  const auto configFile = rig.database.folder() / "server.toml";
  test_support::writeServerConfigFile(configFile, rig.config);
  const auto first = test_support::startServerProcess(configFile);
  const auto second = test_support::startServerProcess(configFile);
  ASSERT_EQ(admin(rig, {"payouts", "pause"}).exitCode, 0);
  for (const auto& url : {first.baseUrl, second.baseUrl}) {
    test_support::ApiClient api{url};
    EXPECT_FALSE(api.cloud(ticket, "withdraw", {{"amount", 10}})["success"].get<bool>()) << url;
  }
  ASSERT_EQ(admin(rig, {"payouts", "resume"}).exitCode, 0);
  test_support::ApiClient api{second.baseUrl};
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 10}})["success"].get<bool>());
  EXPECT_EQ(api.points(ticket), 490);
}

}  // namespace
