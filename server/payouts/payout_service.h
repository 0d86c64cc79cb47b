// Withdrawals end to end: reserve the sats, settle the intent as the provider's payment answer
// decides (the call itself is PayoutPayer's); and the reconciliation of intents whose outcome was
// unknown.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

#include "server/config/server_config.h"
#include "server/ledger/payout_book.h"
#include "server/metrics/metrics.h"
#include "server/payouts/paid_settler.h"
#include "server/wallet/wallet_client.h"

namespace server {

struct WithdrawAnswer {
  bool success = false;
  std::string message;     // shown to the player
  bool unsettled = false;  // pending or held: neither paid nor refused yet
};

struct ReconcileReport {
  std::size_t newlyHeld = 0;
  std::size_t paid = 0;
  std::size_t refunded = 0;
  std::size_t stillHeld = 0;
};

inline WithdrawalCaps withdrawalCaps(const ServerLimits& limits) {
  return {limits.dailyWithdrawCapSats, limits.limitedDailyWithdrawCapSats,
          limits.dailyPayoutBudgetSats};
}

class PayoutService {
 public:
  PayoutService(PayoutBook& book, const WalletClient& wallet, Metrics& metrics,
                const ServerClock& clock, const WithdrawalCaps& caps)
      : book_(book),
        wallet_(wallet),
        metrics_(metrics),
        clock_(clock),
        caps_(caps),
        settler_(book) {}

  // Reserves the sats and books the intent to pay, committed before the provider is asked: the
  // refusal, or the intent. `amount` is at least 1.
  std::variant<WithdrawAnswer, PayoutIntent> book(const std::string& playerId, std::int64_t amount);
  // Settles a booked intent as the provider's answer to its payment decides. Only a paid one is
  // settled without waiting for the database (see PaidSettler).
  WithdrawAnswer settle(const PayoutIntent& intent, const PaymentOutcome& outcome);
  // Holds pending intents older than `abandonedAfter`, then settles the held ones the provider
  // can tell about. Held intents without a transaction id wait for an operator.
  ReconcileReport reconcile(std::chrono::seconds abandonedAfter);

  static constexpr const char* kLoginNeeded = "please login with ZEBEDEE";
  static constexpr const char* kOnHold =
      "Withdrawals are on hold for this account; contact support. Your sats stay on your balance.";

 private:
  PayoutBook& book_;
  const WalletClient& wallet_;
  Metrics& metrics_;
  const ServerClock& clock_;
  const WithdrawalCaps caps_;
  PaidSettler settler_;
};

}  // namespace server
