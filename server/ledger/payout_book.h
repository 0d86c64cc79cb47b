// Payout intents: booked with their ledger row before the wallet provider is asked to pay, then
// settled as paid, refunded, or held for reconciliation when the outcome is unknown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/ledger/server_clock.h"
#include "server/store/batched_statement.h"
#include "server/store/database.h"

namespace server {

struct PayoutIntent {
  std::int64_t id = 0;
  std::string playerId;
  std::int64_t amount = 0;
  std::string gamertag;
  std::int64_t day = 0;
  std::string status;  // pending, paid, refunded, held
  std::optional<std::string> transactionId;
  std::string note;
  std::int64_t createdMs = 0;
};

// What settles an intent as paid.
struct PaidPayout {
  std::int64_t id = 0;
  std::optional<std::string> transactionId;  // kept from before when not given
  std::string note;
};

enum class ReserveRefusal {
  None,
  NoAccount,
  NoWallet,
  NotEnoughBalance,
  OverDailyCap,
  OverWalletCap,
  OverBudget,
  Paused
};

struct ReserveOutcome {
  ReserveRefusal refusal = ReserveRefusal::None;
  std::int64_t remainingToday = 0;  // on a cap's or the budget's refusal: what it allows more today
  std::int64_t balance = 0;
  std::optional<PayoutIntent> intent;
};

class PayoutBook {
 public:
  PayoutBook(Database& database, const ServerClock& clock);

  // Debits the balance, counts the amount against the day's cap of the player and of its linked
  // wallet user and against the day's budget of all payouts, and records a pending intent, all at
  // once; `amount` is at least 1, a `dailyBudget` of 0 is no budget.
  ReserveOutcome reserve(const std::string& playerId, std::int64_t amount, std::int64_t dailyCap,
                         std::int64_t dailyBudget = 0);
  // Each settles a pending or held intent once; false when it was settled already.
  bool markPaid(std::int64_t payoutId, const std::optional<std::string>& transactionId,
                const std::string& note);
  // Settles many as paid in one transaction; answers the ids that were not settled already.
  std::vector<std::int64_t> markAllPaid(const std::vector<PaidPayout>& payouts);
  bool refund(std::int64_t payoutId, const std::string& note);
  bool hold(std::int64_t payoutId, const std::optional<std::string>& transactionId,
            const std::string& note);
  // Holds the pending intents created before `createdBeforeMs` (their process ended mid-call).
  std::vector<std::int64_t> holdAbandoned(std::int64_t createdBeforeMs);
  std::vector<PayoutIntent> held();
  std::optional<PayoutIntent> find(std::int64_t payoutId);

 private:
  Database& database_;
  const ServerClock& clock_;
  // Where one statement can book the payouts of several players.
  std::unique_ptr<BatchedStatement> reservations_;
};

}  // namespace server
