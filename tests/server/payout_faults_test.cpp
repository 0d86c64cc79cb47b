// Wallet provider faults: refusals refund, server errors and timeouts hold the payout for
// reconciliation without a retry, and nothing is ever paid twice or lost, on both stores.
#include <gtest/gtest.h>

#include <thread>

#include "server/ledger/payout_book.h"
#include "server/ledger/sats_ledger.h"
#include "tests/server/support/rig.h"

namespace {

using test_support::Rig;
using test_support::Store;
using tools::PaymentMode;

// The ledger as an operator sees it, through its own connection.
struct OperatorView {
  explicit OperatorView(const std::string& address)
      : database(server::openDatabase(address, 1)),
        ledger(*database, clock),
        book(*database, clock) {}
  server::ServerClock clock{[] { return std::chrono::system_clock::now(); },
                            std::chrono::minutes{0}};
  std::unique_ptr<server::Database> database;
  server::SatsLedger ledger;
  server::PayoutBook book;
};

class ServerPayoutFaults : public testing::TestWithParam<Store> {};

TEST_P(ServerPayoutFaults, ARefusedPaymentRefundsTheSatsAndTheDaysAllowance) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("refused", 300);
  rig.wallet.setPaymentMode(PaymentMode::Fail, {});
  const auto failed = api.cloud(ticket, "withdraw", {{"amount", 100}});
  EXPECT_FALSE(failed["success"].get<bool>());
  EXPECT_NE(failed["data"].get<std::string>().find("back on your balance"), std::string::npos);
  EXPECT_EQ(api.points(ticket), 300);
  EXPECT_EQ(api.cloud(ticket, "getsatRedeemed")["data"], "0");

  OperatorView view{rig.config.database};
  const auto rows = view.ledger.history(rig.playerIdOf(ticket), 10);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].kind, "refund");
  EXPECT_EQ(rows[0].amount, 100);
  EXPECT_EQ(rows[1].kind, "withdrawal");
  EXPECT_EQ(rows[1].amount, -100);

  rig.wallet.setPaymentMode(PaymentMode::Settle, {});
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 200}})["success"].get<bool>());
  EXPECT_EQ(rig.paidMillisats(), 200 * 1000);
}

TEST_P(ServerPayoutFaults, AnErrorOrATimeoutIsHeldNeitherRetriedNorRefundedUntilResolved) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("unlucky", 300);

  rig.wallet.setPaymentMode(PaymentMode::Error, {});
  const auto errored = api.cloud(ticket, "withdraw", {{"amount", 50}});
  rig.wallet.setPaymentMode(PaymentMode::Timeout, {});
  const auto timedOut = api.cloud(ticket, "withdraw", {{"amount", 60}});
  for (const auto& answer : {errored, timedOut}) {
    EXPECT_FALSE(answer["success"].get<bool>());
    EXPECT_NE(answer["data"].get<std::string>().find("could not confirm"), std::string::npos);
  }
  // The sandbox paid the timed-out one; its late answer changes nothing and nothing is resent.
  std::this_thread::sleep_for(rig.walletConfig.hang);
  EXPECT_EQ(rig.wallet.payments().size(), 1u);
  EXPECT_EQ(rig.paidMillisats(), 60 * 1000);
  EXPECT_EQ(api.points(ticket), 190);
  EXPECT_EQ(api.cloud(ticket, "getsatRedeemed")["data"], "110");

  OperatorView view{rig.config.database};
  const auto held = view.book.held();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].amount, 50);
  EXPECT_EQ(held[1].amount, 60);
  // Without a transaction id, the description the provider kept tells which payout it paid.
  EXPECT_FALSE(held[1].transactionId);
  EXPECT_EQ(rig.wallet.payments()[0].description,
            rig.config.wallet.paymentDescription + " #" + std::to_string(held[1].id));
  // The operator checks the provider's records: the first was never paid, the second was.
  EXPECT_TRUE(view.book.refund(held[0].id, "not in the provider's records"));
  EXPECT_TRUE(view.book.markPaid(held[1].id, std::nullopt, "found in the provider's records"));
  EXPECT_FALSE(view.book.refund(held[1].id, "a second settlement"));
  EXPECT_FALSE(view.book.refund(held[0].id, "a second refund"));
  EXPECT_TRUE(view.book.held().empty());
  EXPECT_EQ(api.points(ticket), 240);
  EXPECT_EQ(api.cloud(ticket, "getsatRedeemed")["data"], "60");
  EXPECT_EQ(rig.paidMillisats(), 60 * 1000);
}

TEST_P(ServerPayoutFaults, AKnownDefiniteRefusalIsRefundedAtOnceWhateverItsStatus) {
  Rig rig{GetParam()};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("nowhere", 100);
  rig.wallet.setPaymentMode(PaymentMode::NoDestination, {});
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto refused = api.cloud(ticket, "withdraw", {{"amount", 40}});
    EXPECT_FALSE(refused["success"].get<bool>());
    EXPECT_NE(refused["data"].get<std::string>().find("missing destination"), std::string::npos)
        << refused.dump();
    EXPECT_EQ(api.points(ticket), 100);
  }
  EXPECT_EQ(api.cloud(ticket, "getsatRedeemed")["data"], "0");
  OperatorView view{rig.config.database};
  EXPECT_TRUE(view.book.unsettled().empty());
  EXPECT_EQ(view.book.find(2)->status, "refunded");
  EXPECT_TRUE(rig.wallet.payments().empty());
}

TEST_P(ServerPayoutFaults, TheLongestDescriptionEndingInAWideCharacterIsSentWhole) {
  // 127 bytes and a two-byte character: the most that leaves room for the payout id.
  const auto description = std::string(127, 'x') + "\xC3\xA9";
  Rig rig{GetParam(),
          [&](server::ServerConfig& config) { config.wallet.paymentDescription = description; }};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("wordy", 100);
  EXPECT_TRUE(api.cloud(ticket, "withdraw", {{"amount", 10}})["success"].get<bool>());
  ASSERT_EQ(rig.wallet.payments().size(), 1u);
  EXPECT_EQ(rig.wallet.payments()[0].description, description + " #1");
}

TEST_P(ServerPayoutFaults, APendingPaymentIsSettledThroughTheProvidersLookup) {
  Rig rig{GetParam(),
          [](server::ServerConfig& config) { config.reconcileInterval = std::chrono::seconds{1}; }};
  auto api = rig.client();
  const auto ticket = rig.fundedPlayer("patient", 100);
  rig.wallet.setPaymentMode(PaymentMode::Pending, {});
  const auto pending = api.cloud(ticket, "withdraw", {{"amount", 40}});
  EXPECT_FALSE(pending["success"].get<bool>());
  EXPECT_NE(pending["data"].get<std::string>().find("on its way"), std::string::npos);

  OperatorView view{rig.config.database};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{15};
  while (!view.book.held().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds{100});
  }
  EXPECT_TRUE(view.book.held().empty());
  const auto intent = view.book.find(1);
  ASSERT_TRUE(intent);
  EXPECT_EQ(intent->status, "paid");
  EXPECT_TRUE(intent->transactionId.has_value());
  EXPECT_EQ(api.points(ticket), 60);
  ASSERT_EQ(rig.wallet.payments().size(), 1u);
  EXPECT_EQ(rig.wallet.payments()[0].status, "settled");
}

TEST_P(ServerPayoutFaults, IntentsLeftByAStoppedServerAreHeldWhenAServerStarts) {
  Rig rig{GetParam()};
  const auto ticket = rig.fundedPlayer("crashed", 100);
  OperatorView view{rig.config.database};
  // What a server that died right after booking the intent leaves behind.
  const auto reserved = view.book.reserve(rig.playerIdOf(ticket), 70, {200, 20});
  ASSERT_TRUE(reserved.intent);

  auto config = rig.config;
  config.payoutAbandonedAfter = std::chrono::seconds{0};
  server::Server restarted{config};
  restarted.start();
  const auto held = view.book.held();
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].id, reserved.intent->id);
  EXPECT_NE(held[0].note.find("stopped"), std::string::npos);
  EXPECT_EQ(rig.client().points(ticket), 30);
  EXPECT_TRUE(rig.wallet.payments().empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerPayoutFaults,
                         testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

}  // namespace
