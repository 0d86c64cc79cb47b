// Paid payouts recorded after the answer: each intent settled once, with its transaction id,
// whatever the order or the number of callers; and a database that refuses writes for a while
// delays the record without losing it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server/ledger/payout_book.h"
#include "server/payouts/paid_settler.h"
#include "tests/server/support/rig.h"

namespace {

using test_support::Store;

// A database whose writes fail while `refusing` is set.
class RefusingDatabase : public server::Database {
 public:
  explicit RefusingDatabase(server::Database& inner) : inner_(inner) {}

  void transact(const std::function<void(server::SqlSession&)>& work) override {
    refuseIfAsked();
    inner_.transact(work);
  }
  server::SqlRows runAlone(std::string_view sql,
                           const std::vector<server::SqlValue>& params) override {
    refuseIfAsked();
    return inner_.runAlone(sql, params);
  }
  server::SqlRows runAloneFreshlyPlanned(std::string_view sql,
                                         const std::vector<server::SqlValue>& params) override {
    refuseIfAsked();
    return inner_.runAloneFreshlyPlanned(sql, params);
  }
  bool batchesRequests() const override { return inner_.batchesRequests(); }
  std::string_view kind() const override { return inner_.kind(); }

  std::atomic<bool> refusing{false};
  std::atomic<int> refused{0};

 private:
  void refuseIfAsked() {
    if (!refusing) return;
    ++refused;
    throw server::DatabaseError("the database is unreachable");
  }

  server::Database& inner_;
};

struct Book {
  explicit Book(Store store)
      : scratch(store),
        database(server::openDatabase(scratch.address(), 4)),
        book(*database, clock),
        refusing(*database),
        refusingBook(refusing, clock) {}

  // A pending intent of `amount` sats for a player of its own.
  std::int64_t pendingIntent(const std::string& player, std::int64_t amount) {
    database->runAlone(
        "INSERT INTO players (id, custom_id, created_ms, last_login_ms, balance, "
        "wallet_user_id, wallet_gamertag) VALUES ($1, $1, 0, 0, 1000, $1, $1)",
        {player});
    return book.reserve(player, amount, {200, 20}).intent->id;
  }

  server::ServerClock clock{[] { return std::chrono::system_clock::now(); },
                            std::chrono::minutes{0}};
  test_support::ScratchDatabase scratch;
  std::unique_ptr<server::Database> database;
  server::PayoutBook book;
  // The same database through one that can refuse writes, and the book on it.
  RefusingDatabase refusing;
  server::PayoutBook refusingBook;
};

class ServerPaidSettler : public testing::TestWithParam<Store> {};

TEST_P(ServerPaidSettler, SettlesPendingAndHeldIntentsOnceAndLeavesSettledOnesAlone) {
  Book fixture{GetParam()};
  auto& book = fixture.book;
  const auto pending = fixture.pendingIntent("pending", 10);
  const auto held = fixture.pendingIntent("held", 20);
  const auto refunded = fixture.pendingIntent("refunded", 30);
  const auto paid = fixture.pendingIntent("paid", 40);
  ASSERT_TRUE(book.hold(held, std::string{"tx-held"}, "timed out"));
  ASSERT_TRUE(book.refund(refunded, "refused"));
  ASSERT_TRUE(book.markPaid(paid, std::string{"tx-paid"}, "done"));

  const auto settled = book.markAllPaid({{pending, std::string{"tx-pending"}, "paid"},
                                         {held, std::nullopt, "found"},
                                         {refunded, std::string{"tx-late"}, "late"},
                                         {paid, std::string{"tx-again"}, "again"}});
  EXPECT_EQ(settled, (std::vector<std::int64_t>{pending, held}));
  const struct {
    std::int64_t id;
    const char* status;
    std::optional<std::string> transactionId;
  } expected[] = {{pending, "paid", "tx-pending"},
                  {held, "paid", "tx-held"},
                  {refunded, "refunded", std::nullopt},
                  {paid, "paid", "tx-paid"}};
  for (const auto& row : expected) {
    const auto intent = book.find(row.id);
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->status, row.status) << row.id;
    EXPECT_EQ(intent->transactionId, row.transactionId) << row.id;
  }
  EXPECT_TRUE(book.markAllPaid({}).empty());
}

TEST_P(ServerPaidSettler, EverythingQueuedFromManyThreadsIsRecordedByTheTimeItStops) {
  Book fixture{GetParam()};
  constexpr int kPayouts = 64;
  std::vector<std::int64_t> ids;
  for (int i = 0; i < kPayouts; ++i)
    ids.push_back(fixture.pendingIntent("p" + std::to_string(i), 5));
  {
    server::PaidSettler settler{fixture.book};
    std::vector<std::thread> callers;
    for (int t = 0; t < 8; ++t) {
      callers.emplace_back([&, t] {
        for (int i = t; i < kPayouts; i += 8) {
          settler.settle({ids[static_cast<std::size_t>(i)], "tx-" + std::to_string(i), "paid"});
        }
      });
    }
    for (auto& caller : callers) caller.join();
  }
  for (int i = 0; i < kPayouts; ++i) {
    const auto intent = fixture.book.find(ids[static_cast<std::size_t>(i)]);
    EXPECT_EQ(intent->status, "paid");
    EXPECT_EQ(intent->transactionId, "tx-" + std::to_string(i));
  }
}

TEST_P(ServerPaidSettler, ARefusingDatabaseDelaysTheRecordUntilItTakesWritesAgain) {
  Book fixture{GetParam()};
  const auto first = fixture.pendingIntent("first", 5);
  const auto second = fixture.pendingIntent("second", 5);
  auto& refusing = fixture.refusing;
  {
    refusing.refusing = true;
    server::PaidSettler settler{fixture.refusingBook};
    settler.settle({first, "tx-1", "paid"});
    while (refusing.refused.load() == 0) std::this_thread::yield();
    settler.settle({second, "tx-2", "paid"});
    EXPECT_EQ(fixture.book.find(first)->status, "pending");
    refusing.refusing = false;
  }
  EXPECT_EQ(fixture.book.find(first)->status, "paid");
  EXPECT_EQ(fixture.book.find(second)->status, "paid");
}

TEST_P(ServerPaidSettler, StoppingWhileTheDatabaseRefusesLeavesTheIntentPendingToBeHeld) {
  Book fixture{GetParam()};
  const auto id = fixture.pendingIntent("stranded", 5);
  fixture.refusing.refusing = true;
  {
    server::PaidSettler settler{fixture.refusingBook};
    settler.settle({id, "tx-1", "paid"});
  }
  EXPECT_EQ(fixture.book.find(id)->status, "pending");
  EXPECT_EQ(fixture.book.holdAbandoned(fixture.clock.nowMs() + 1), std::vector<std::int64_t>{id});
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerPaidSettler, testing::Values(Store::Sqlite, Store::Postgres),
                         [](const auto& info) { return test_support::storeName(info.param); });

}  // namespace
