// Withdrawals end to end: reserve the sats, pay through the wallet provider, settle the intent;
// and the reconciliation of intents whose outcome was unknown.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "server/ledger/payout_book.h"
#include "server/metrics/metrics.h"
#include "server/payouts/paid_settler.h"
#include "server/wallet/wallet_client.h"

namespace server {

struct WithdrawAnswer {
  bool success = false;
  std::string message;  // shown to the player
};

struct ReconcileReport {
  std::size_t newlyHeld = 0;
  std::size_t paid = 0;
  std::size_t refunded = 0;
  std::size_t stillHeld = 0;
};

class PayoutService {
 public:
  PayoutService(PayoutBook& book, const WalletClient& wallet, Metrics& metrics,
                const ServerClock& clock, std::int64_t dailyCap, std::int64_t dailyBudget)
      : book_(book),
        wallet_(wallet),
        metrics_(metrics),
        clock_(clock),
        dailyCap_(dailyCap),
        dailyBudget_(dailyBudget),
        settler_(book) {}

  // `amount` is at least 1.
  WithdrawAnswer withdraw(const std::string& playerId, std::int64_t amount);
  // Holds pending intents older than `abandonedAfter`, then settles the held ones the provider
  // can tell about. Held intents without a transaction id wait for an operator.
  ReconcileReport reconcile(std::chrono::seconds abandonedAfter);

  static constexpr const char* kLoginNeeded = "please login with ZEBEDEE";

 private:
  PayoutBook& book_;
  const WalletClient& wallet_;
  Metrics& metrics_;
  const ServerClock& clock_;
  std::int64_t dailyCap_;
  std::int64_t dailyBudget_;  // 0: no budget
  PaidSettler settler_;
};

}  // namespace server
