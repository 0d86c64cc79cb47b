// Payout intents: booked with their ledger row before the wallet provider is asked to pay, then
// settled as paid, refunded, or held for reconciliation when the outcome is unknown.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/ledger/player_states.h"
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

// What a day allows to be withdrawn.
struct WithdrawalCaps {
  std::int64_t daily = 0;         // per player and per linked wallet user
  std::int64_t limitedDaily = 0;  // a limited player's own, where it is the smaller
  std::int64_t budget = 0;        // all payouts together; 0: no budget

  // The player's own daily cap in `state`, were it allowed to withdraw.
  std::int64_t forPlayer(PlayerState state) const {
    return state == PlayerState::Limited && limitedDaily < daily ? limitedDaily : daily;
  }
};

enum class ReserveRefusal {
  None,
  NoAccount,
  OnHold,  // the player may not withdraw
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
  std::int64_t playerCap = 0;       // the player's daily cap, once the player was read
  std::int64_t balance = 0;
  std::optional<PayoutIntent> intent;
};

class PayoutBook {
 public:
  PayoutBook(Database& database, const ServerClock& clock);

  // Debits the balance, counts the amount against the day's cap of the player (by its state) and
  // of its linked wallet user and against the day's budget of all payouts, and records a pending
  // intent, all at once; `amount` is at least 1. A withdraw-locked or disabled player is refused.
  ReserveOutcome reserve(const std::string& playerId, std::int64_t amount,
                         const WithdrawalCaps& caps);
  // Each settles a pending or held intent once; false when it was settled already.
  bool markPaid(std::int64_t payoutId, const std::optional<std::string>& transactionId,
                const std::string& note);
  // Settles many as paid in one transaction; answers the ids that were not settled already.
  std::vector<std::int64_t> markAllPaid(const std::vector<PaidPayout>& payouts);
  // The same with the database's next write where one writer commits for many, so as to cost no
  // commit of its own: settles `payouts` with those `take` adds to it when that write starts.
  // `payouts` keeps what an attempt that threw took, for the next one.
  std::vector<std::int64_t> markAllPaidWithNextWrite(
      std::vector<PaidPayout>& payouts, const std::function<void(std::vector<PaidPayout>&)>& take);
  bool refund(std::int64_t payoutId, const std::string& note);
  bool hold(std::int64_t payoutId, const std::optional<std::string>& transactionId,
            const std::string& note);
  // Holds the pending intents created before `createdBeforeMs` (their process ended mid-call).
  std::vector<std::int64_t> holdAbandoned(std::int64_t createdBeforeMs);
  std::vector<PayoutIntent> held();
  // The pending and the held, oldest first.
  std::vector<PayoutIntent> unsettled();
  std::int64_t heldCount();
  std::optional<PayoutIntent> find(std::int64_t payoutId);

 private:
  std::vector<PayoutIntent> intentsWhere(std::string_view condition);

  Database& database_;
  const ServerClock& clock_;
  // Where one statement can book the payouts of several players.
  std::unique_ptr<BatchedStatement> reservations_;
};

}  // namespace server
