// The payout_controls row and the day's payout_budget row.
#include "server/ledger/payout_controls.h"

namespace server {

void PayoutControls::setPaused(bool paused) {
  database_.runAlone("UPDATE payout_controls SET paused = $1, updated_ms = $2 WHERE id = 1",
                     {std::int64_t{paused ? 1 : 0}, clock_.nowMs()});
}

bool PayoutControls::paused() {
  return database_.runAlone("SELECT paused FROM payout_controls WHERE id = 1").front().integer(0) !=
         0;
}

std::optional<std::int64_t> PayoutControls::budgetLeftToday(std::int64_t dailyBudget) {
  if (dailyBudget == 0) return std::nullopt;
  const auto rows =
      database_.runAlone("SELECT spent FROM payout_budget WHERE day = $1", {clock_.today()});
  const auto spent = rows.empty() ? 0 : rows.front().integer(0);
  return dailyBudget > spent ? dailyBudget - spent : 0;
}

}  // namespace server
