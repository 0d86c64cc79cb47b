// The sats balance ("PT"), the day's withdrawn total ("SR"), credits and operator adjustments,
// each booked in the append-only ledger in the same transaction as the balance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/ledger/server_clock.h"
#include "server/store/database.h"

namespace server {

// The game keeps balances in 32-bit integers.
constexpr std::int64_t kMaxBalance = 2147483647;

struct Balances {
  std::int64_t balance = 0;
  std::int64_t redeemedToday = 0;
};

struct LedgerRow {
  std::int64_t id = 0;
  std::string kind;  // credit, withdrawal, refund, adjustment
  std::int64_t amount = 0;
  std::int64_t balanceAfter = 0;
  std::optional<std::int64_t> payoutId;
  std::string reason;
  std::int64_t createdMs = 0;
};

enum class CreditRefusal { None, NoAccount, DailyLimit, BalanceLimit };

struct CreditOutcome {
  CreditRefusal refusal = CreditRefusal::None;
  std::int64_t balance = 0;
  std::int64_t creditedToday = 0;
};

enum class AdjustRefusal { None, NoAccount, OutOfRange };

class SatsLedger {
 public:
  SatsLedger(Database& database, const ServerClock& clock);

  // A level win's credit in the caller's transaction, with its ledger row and score. `amount` is
  // at least 1; at most `dailyLimit` sats are credited per player per server day.
  CreditOutcome credit(SqlSession& sql, const std::string& playerId, std::int64_t amount,
                       std::int64_t dailyLimit);
  // Any signed amount that keeps the balance within 0..kMaxBalance; not counted as a credit.
  AdjustRefusal adjust(const std::string& playerId, std::int64_t amount, const std::string& reason);
  std::optional<Balances> balances(const std::string& playerId);
  // True when a server day began since the day the withdrawn total counts for.
  std::optional<bool> hasDayPassed(const std::string& playerId);
  // Starts the withdrawn total afresh if a new day began; no change otherwise.
  bool resetRedeemedForNewDay(const std::string& playerId);
  std::vector<LedgerRow> history(const std::string& playerId, std::int64_t limit);

 private:
  Database& database_;
  const ServerClock& clock_;
};

}  // namespace server
