// Requests of concurrent callers served by one statement, against a database that records each
// statement it is given: no key twice in the batches under way, no more batches at once than
// allowed, every request answered once with its own row; and what a failed statement means for
// the requests in it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <latch>
#include <map>
#include <set>
#include <thread>

#include "server/store/batched_statement.h"

namespace {

using nlohmann::json;
using server::BatchedStatement;

// Answers every request of a statement with its key and amount, except those the test refuses;
// or fails the statement with the exception the test sets.
class RecordingDatabase : public server::Database {
 public:
  // Throws without running the function, so work sent through a transaction gets no rows here.
  void transact(const std::function<void(server::SqlSession&)>&) override {
    throw std::logic_error("batches are one statement");
  }

  // Reads the requests from the JSON text in the first parameter and answers with one row each,
  // key first and amount second, the order in which request() reads them. The keys count as under
  // way from enter to leave.
  server::SqlRows runAlone(std::string_view, const std::vector<server::SqlValue>& params) override {
    auto input = json::parse(std::get<std::string>(params.at(0)));
    // A lone request may come as a bare object; wrapping it lets the code below treat both forms
    // alike.
    if (!input.is_array()) input = json::array({input});
    std::vector<std::string> players;
    for (const auto& request : input) players.push_back(request["key"]);
    enter(players);
    // Runs without the mutex held, so that statements can overlap. The pause keeps the keys under
    // way long enough for a clash to be seen and for more callers to queue up.
    std::this_thread::sleep_for(std::chrono::milliseconds{2});
    // Comes before the rethrow, so that a failed statement does not leave its keys marked as under
    // way.
    leave(players);
    if (failure) std::rethrow_exception(failure);
    server::SqlRows rows;
    for (const auto& request : input) {
      // Leaves a gap in the rows: with p0, p1, p2 asked and p1 refused, p2's row is the second,
      // not the third.
      if (refused.contains(request["key"])) continue;
      rows.emplace_back(std::vector<server::SqlValue>{request["key"].get<std::string>(),
                                                      request["amount"].get<std::int64_t>()});
    }
    return rows;
  }

  bool batchesRequests() const override { return true; }
  std::string_view kind() const override { return "recording"; }

  // Null means that statements succeed. This and refused are read without the mutex, so a test
  // sets them before its first request.
  std::exception_ptr failure;
  std::set<std::string> refused;
  std::mutex mutex;
  // A multiset, so that a key held by two batches is counted twice and stays until both have left.
  std::multiset<std::string> underWay;
  int running = 0;
  int mostRunning = 0;
  std::size_t largestBatch = 0;
  int statements = 0;
  // Keys that were already under way when a statement brought them in, including a key repeated
  // within one batch.
  std::vector<std::string> clashes;

 private:
  void enter(const std::vector<std::string>& players) {
    std::lock_guard lock(mutex);
    ++statements;
    // Counts this statement before comparing: with two running and a peak of two, a third makes
    // both three.
    mostRunning = std::max(mostRunning, ++running);
    largestBatch = std::max(largestBatch, players.size());
    for (const auto& player : players) {
      // Must look before inserting, or each key would clash with itself.
      if (underWay.contains(player)) clashes.push_back(player);
      underWay.insert(player);
    }
  }

  void leave(const std::vector<std::string>& players) {
    std::lock_guard lock(mutex);
    --running;
    // Erases through an iterator to remove a single entry. Erasing by value would drop the other
    // batch's entry for the same key as well.
    for (const auto& player : players) underWay.erase(underWay.find(player));
  }
};

// The statement text is the reader's name, which the recording database ignores.
BatchedStatement statementOn(RecordingDatabase& database) {
  // The integer is an extra parameter that the recording database never reads. Each test declares
  // its database before the statement, so the database is destroyed last.
  return BatchedStatement{database, [](std::string_view reader) { return std::string{reader}; },
                          [] { return std::vector<server::SqlValue>{std::int64_t{7}}; }};
}

// Gives the amount from the row, or nothing if there was no row. The database copies the key out
// of the request's JSON, so comparing it with the key asked for catches a neighbour's row.
std::optional<std::int64_t> request(BatchedStatement& statement, const std::string& key,
                                    std::int64_t amount) {
  const auto row = statement.run(key, {{"key", key}, {"amount", amount}});
  if (!row) return std::nullopt;
  EXPECT_EQ(row->text(0), key);
  return row->integer(1);
}

TEST(BatchedStatement, ConcurrentRequestsShareStatementsAndNoKeyIsInTwoAtOnce) {
  RecordingDatabase database;
  auto statement = statementOn(database);
  constexpr int kPlayers = 40;
  constexpr int kRequestsEach = 6;
  std::vector<std::thread> callers;
  std::mutex answersMutex;
  std::map<std::string, int> answered;
  // All callers ask at once, so that more wait than batches may run.
  std::latch start(kPlayers * kRequestsEach);
  for (int i = 0; i < kPlayers * kRequestsEach; ++i) {
    callers.emplace_back([&, i] {
      start.arrive_and_wait();
      const std::string player = "p" + std::to_string(i % kPlayers);
      // The amount varies between requests of one player, so a mixed-up answer can be noticed: i =
      // 1 asks for p1 with 2, and i = 41 for p1 with 3.
      EXPECT_EQ(request(statement, player, 1 + i % 3), 1 + i % 3);
      std::lock_guard lock(answersMutex);
      ++answered[player];
    });
  }
  for (auto& caller : callers) caller.join();
  // The message is evaluated only when the check fails, so clashes[0] is not touched while the
  // list is empty.
  EXPECT_TRUE(database.clashes.empty()) << "player in two batches at once: " << database.clashes[0];
  EXPECT_LE(database.mostRunning, BatchedStatement::kMaxRunning);
  // Without this, a run that sent each request in its own statement would pass the key and limit
  // checks.
  EXPECT_GT(database.largestBatch, 1u);
  EXPECT_LE(database.largestBatch, BatchedStatement::kMaxBatch);
  EXPECT_LT(database.statements, kPlayers * kRequestsEach);
  ASSERT_EQ(answered.size(), static_cast<std::size_t>(kPlayers));
  for (const auto& [player, count] : answered) EXPECT_EQ(count, kRequestsEach) << player;
}

TEST(BatchedStatement, AFailedStatementLeavesItsRequestsToGoAloneAndALostOneFailsThem) {
  struct Case {
    const char* what;
    std::exception_ptr failure;
    bool throwsOutcomeUnknown;
  };
  // The first two failures give the caller no row, so it can go alone. After a lost connection the
  // statement may have taken effect, so the exception must reach the caller, as a repeat could
  // book twice.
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
    auto statement = statementOn(database);
    if (c.throwsOutcomeUnknown) {
      EXPECT_THROW(request(statement, "p", 5), server::OutcomeUnknown) << c.what;
    } else {
      EXPECT_FALSE(request(statement, "p", 5).has_value()) << c.what;
    }
  }
}

TEST(BatchedStatement, ARequestWithoutARowIsAnsweredNothingWhileItsNeighboursGetTheirs) {
  RecordingDatabase database;
  database.refused = {"p1"};
  auto statement = statementOn(database);
  std::vector<std::thread> callers;
  std::atomic<int> booked{0};
  std::atomic<int> refused{0};
  for (int i = 0; i < 32; ++i) {
    callers.emplace_back([&, i] {
      const auto outcome = request(statement, "p" + std::to_string(i % 4), 1);
      // Both branches are the same atomic type, so the increment applies to the chosen counter
      // itself.
      ++(outcome ? booked : refused);
      EXPECT_EQ(outcome.has_value(), i % 4 != 1) << i;
    });
  }
  for (auto& caller : callers) caller.join();
  // 32 requests over four keys make eight for each: three keys get rows, 24 in all, and p1 gets
  // none for its eight.
  EXPECT_EQ(booked.load(), 24);
  EXPECT_EQ(refused.load(), 8);
}

}  // namespace
