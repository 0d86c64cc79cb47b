// Prometheus text exposition of the payout gauges.
#include "server/metrics/payout_gauges.h"

namespace server {

std::string renderPayoutGauges(const PayoutGauges& gauges) {
  std::string text =
      "# HELP satsferry_payouts_paused Whether an operator paused all payouts.\n"
      "# TYPE satsferry_payouts_paused gauge\n"
      "satsferry_payouts_paused " +
      std::string{gauges.paused ? "1" : "0"} +
      "\n"
      "# HELP satsferry_payouts_held Payouts held until the provider's lookup or an operator "
      "settles them.\n"
      "# TYPE satsferry_payouts_held gauge\n"
      "satsferry_payouts_held " +
      std::to_string(gauges.held) + "\n";
  if (gauges.budgetLeftSats) {
    text +=
        "# HELP satsferry_payout_budget_left_sats Sats the day's payout budget allows more.\n"
        "# TYPE satsferry_payout_budget_left_sats gauge\n"
        "satsferry_payout_budget_left_sats " +
        std::to_string(*gauges.budgetLeftSats) + "\n";
  }
  return text;
}

}  // namespace server
