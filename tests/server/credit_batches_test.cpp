// Credits booked together, against a database that records each statement it is given: no
// player twice in the batches under way, no more batches at once than allowed, every request
// answered once; and what a failed statement means for the requests in it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <thread>

#include "server/ledger/credit_batches.h"

namespace {

using nlohmann::json;
using server::CreditBatches;

// Books every request of a statement with its amount as the balance, except those the test
// refuses; or fails the statement with the exception the test sets.
class RecordingDatabase : public server::Database {
 public:
  // A batch booked this way would escape the recording, so it fails loudly instead.
  void transact(const std::function<void(server::SqlSession&)>&) override {
    throw std::logic_error("credits are booked in one statement");
  }

  // The first parameter is JSON, an array for a batch or a bare object for a single request, which
  // is wrapped so both take one path. The players count as under way between enter and leave; the
  // 2 ms sleep holds no lock, so statements can overlap and requests pile up behind them. A set
  // failure is thrown only after leave, which keeps the counters balanced.
  server::SqlRows runAlone(std::string_view, const std::vector<server::SqlValue>& params) override {
    auto input = json::parse(std::get<std::string>(params.at(0)));
    if (!input.is_array()) input = json::array({input});
    std::vector<std::string> players;
    for (const auto& request : input) players.push_back(request["player_id"]);
    enter(players);
    std::this_thread::sleep_for(std::chrono::milliseconds{2});
    leave(players);
    if (failure) std::rethrow_exception(failure);
    server::SqlRows rows;
    for (const auto& request : input) {
      // A refusal is a missing row, not an error. For the others the amount fills both number
      // columns, so an amount of 3 comes back as a balance of 3.
      if (refused.contains(request["player_id"])) continue;
      rows.emplace_back(std::vector<server::SqlValue>{request["player_id"].get<std::string>(),
                                                      request["amount"].get<std::int64_t>(),
                                                      request["amount"].get<std::int64_t>()});
    }
    return rows;
  }

  bool chainsWrites() const override { return true; }
  std::string_view kind() const override { return "recording"; }

  // This and refused are set before the first call and only read afterwards, so they need no lock.
  // The fields after the mutex change under it, and the tests read them once the callers are
  // joined.
  std::exception_ptr failure;
  std::set<std::string> refused;
  std::mutex mutex;
  // A multiset, so that a player in two statements at once is held twice and one statement's end
  // does not hide the other.
  std::multiset<std::string> underWay;
  int running = 0;
  int mostRunning = 0;
  std::size_t largestBatch = 0;
  int statements = 0;
  std::vector<std::string> clashes;

 private:
  // Each player is looked up before being inserted, so a clash is noted both for a player in
  // another running statement and for one listed twice in the same statement.
  void enter(const std::vector<std::string>& players) {
    std::lock_guard lock(mutex);
    ++statements;
    mostRunning = std::max(mostRunning, ++running);
    largestBatch = std::max(largestBatch, players.size());
    for (const auto& player : players) {
      if (underWay.contains(player)) clashes.push_back(player);
      underWay.insert(player);
    }
  }

  void leave(const std::vector<std::string>& players) {
    std::lock_guard lock(mutex);
    --running;
    // Erasing through the iterator removes one entry; erasing by value would also remove the
    // entries of other statements.
    for (const auto& player : players) underWay.erase(underWay.find(player));
  }
};

const server::ServerClock kClock{[] { return std::chrono::system_clock::now(); },
                                 std::chrono::minutes{0}};

TEST(CreditBatches, ConcurrentRequestsShareStatementsAndNoPlayerIsInTwoAtOnce) {
  RecordingDatabase database;
  CreditBatches batches{database, kClock};
  constexpr int kPlayers = 40;
  constexpr int kRequestsEach = 6;
  std::vector<std::thread> callers;
  std::mutex answersMutex;
  std::map<std::string, int> answered;
  // One thread per request, 240 in all. Player p0 gets i = 0, 40, 80, 120, 160 and 200, hence
  // amounts 1, 2, 3, 1, 2, 3. As neighbouring requests of a player differ in amount, an answer
  // handed to the wrong caller can show up as a wrong balance.
  for (int i = 0; i < kPlayers * kRequestsEach; ++i) {
    callers.emplace_back([&, i] {
      const std::string player = "p" + std::to_string(i % kPlayers);
      const auto booked = batches.book({player, 1 + i % 3, 100, 1000});
      // A failed ASSERT here leaves only this thread's lambda. The player's count then stays below
      // six, and the check at the end reports that too.
      ASSERT_TRUE(booked.has_value());
      EXPECT_EQ(booked->balance, 1 + i % 3);
      std::lock_guard lock(answersMutex);
      ++answered[player];
    });
  }
  for (auto& caller : callers) caller.join();
  // The message is built only when the expectation fails, and then clashes has a first element.
  EXPECT_TRUE(database.clashes.empty()) << "player in two batches at once: " << database.clashes[0];
  EXPECT_LE(database.mostRunning, CreditBatches::kMaxRunning);
  // Together with the statement count below 240, this shows that requests really shared
  // statements; without sharing, the limits above would hold trivially.
  EXPECT_GT(database.largestBatch, 1u);
  EXPECT_LE(database.largestBatch, CreditBatches::kMaxBatch);
  EXPECT_LT(database.statements, kPlayers * kRequestsEach);
  ASSERT_EQ(answered.size(), static_cast<std::size_t>(kPlayers));
  for (const auto& [player, count] : answered) EXPECT_EQ(count, kRequestsEach) << player;
}

TEST(CreditBatches, AFailedStatementLeavesItsRequestsToGoAloneAndALostOneFailsThem) {
  struct Case {
    const char* what;
    std::exception_ptr failure;
    bool throwsOutcomeUnknown;
  };
  // After a statement error or a violated constraint nothing was booked, so book returns empty and
  // the request can be tried again alone. After a lost connection the commit may have happened,
  // and another try could book the credit twice, so the exception has to reach the caller.
  const Case cases[] = {
      {"a statement error", std::make_exception_ptr(server::DatabaseError("deadlock detected")),
       false},
      {"a constraint", std::make_exception_ptr(server::ConstraintViolation("foreign key")), false},
      {"a lost connection", std::make_exception_ptr(server::OutcomeUnknown("connection lost")),
       true},
  };
  for (const auto& c : cases) {
    RecordingDatabase database;
    database.failure = c.failure;
    CreditBatches batches{database, kClock};
    if (c.throwsOutcomeUnknown) {
      EXPECT_THROW(batches.book({"p", 5, 100, 1000}), server::OutcomeUnknown) << c.what;
    } else {
      EXPECT_FALSE(batches.book({"p", 5, 100, 1000}).has_value()) << c.what;
    }
  }
}

TEST(CreditBatches, ARefusedRequestIsNotBookedWhileItsNeighboursAre) {
  RecordingDatabase database;
  database.refused = {"p1"};
  CreditBatches batches{database, kClock};
  std::vector<std::thread> callers;
  std::atomic<int> booked{0};
  std::atomic<int> refused{0};
  for (int i = 0; i < 32; ++i) {
    callers.emplace_back([&, i] {
      // 32 requests over four players make eight each. Only p1 is refused, which gives the 24
      // booked and 8 refused checked below.
      const auto outcome = batches.book({"p" + std::to_string(i % 4), 1, 100, 1000});
      ++(outcome ? booked : refused);
      EXPECT_EQ(outcome.has_value(), i % 4 != 1) << i;
    });
  }
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(booked.load(), 24);
  EXPECT_EQ(refused.load(), 8);
}

}  // namespace
