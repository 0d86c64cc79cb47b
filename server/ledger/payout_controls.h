// What every server process reads before it pays: whether payouts are paused, and the sats the
// day's payouts have booked against the budget.
#pragma once

#include <cstdint>
#include <optional>

#include "server/ledger/server_clock.h"
#include "server/store/database.h"

namespace server {

class PayoutControls {
 public:
  PayoutControls(Database& database, const ServerClock& clock)
      : database_(database), clock_(clock) {}

  // Waits for the withdrawals being booked, so none is booked after a pause returns.
  void setPaused(bool paused);
  bool paused();
  // What today's payouts may pay more under `dailyBudget`; none when it is 0, no budget.
  std::optional<std::int64_t> budgetLeftToday(std::int64_t dailyBudget);

 private:
  Database& database_;
  const ServerClock& clock_;
};

}  // namespace server
