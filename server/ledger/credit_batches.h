// Credits of concurrent requests booked together on a database reached over a connection: one
// statement and one commit for many players instead of one each, several batches under way at
// once, a player in at most one of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/ledger/server_clock.h"
#include "server/store/batch_runner.h"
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

  CreditBatches(Database& database, const ServerClock& clock);

  // The balances after the credit when it was booked; nothing when a limit refused it or its
  // batch failed, and the caller books or explains it on its own. Throws OutcomeUnknown when
  // the connection was lost and the batch may or may not have been committed.
  std::optional<BookedCredit> book(const CreditRequest& request);

 private:
  struct Pending {
    const CreditRequest& request;
    std::optional<BookedCredit> booked;
  };

  void run(std::vector<Pending*>& batch);

  Database& database_;
  const ServerClock& clock_;
  BatchRunner<Pending> runner_;
};

}  // namespace server
