// Credits of concurrent requests booked together on a database reached over a connection: one
// statement and one commit for many players instead of one each. While fewer than kMaxRunning
// batches are under way, a waiting request's own thread books a batch of the requests waiting;
// those arriving meanwhile wait and go in a later one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "server/ledger/server_clock.h"
#include "server/store/database.h"

namespace server {

struct CreditRequest {
  std::string playerId;
  std::int64_t amount = 0;
  std::int64_t dailyLimit = 0;
  std::int64_t balanceLimit = 0;
};

struct BookedCredit {
  std::int64_t balance = 0;
  std::int64_t creditedToday = 0;
};

class CreditBatches {
 public:
  // Players in one statement; more wait for the next.
  static constexpr std::size_t kMaxBatch = 128;
  // Batches under way at once, each on a connection of its own.
  static constexpr int kMaxRunning = 8;

  CreditBatches(Database& database, const ServerClock& clock)
      : database_(database), clock_(clock) {}

  // The balances after the credit when it was booked; nothing when a limit refused it or its
  // batch failed, and the caller books or explains it on its own. Throws OutcomeUnknown when
  // the connection was lost and the batch may or may not have been committed.
  std::optional<BookedCredit> book(const CreditRequest& request);

 private:
  struct Pending {
    explicit Pending(const CreditRequest& request) : request(request) {}
    const CreditRequest& request;
    std::condition_variable woken;
    bool done = false;
    std::optional<BookedCredit> booked;
    std::exception_ptr error;
  };

  // Takes up to kMaxBatch waiting requests of players not in a batch under way, oldest first.
  std::vector<Pending*> take();
  // Wakes the oldest waiting request to run a batch, if one more may run.
  void wakeNext();
  void run(std::vector<Pending*>& batch);

  Database& database_;
  const ServerClock& clock_;
  std::mutex mutex_;
  std::deque<Pending*> queue_;
  int running_ = 0;
  // The players of the batches under way: a player's next credit waits for the one before.
  std::unordered_set<std::string_view> booking_;
};

}  // namespace server
