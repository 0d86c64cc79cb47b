// The gauges of payouts that every process reads from the database: paused, held, and the day's
// budget.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

struct PayoutGauges {
  bool paused = false;
  std::int64_t held = 0;
  std::optional<std::int64_t> budgetLeftSats;  // none without a budget
};

// Prometheus text of the gauges.
std::string renderPayoutGauges(const PayoutGauges& gauges);

}  // namespace server
