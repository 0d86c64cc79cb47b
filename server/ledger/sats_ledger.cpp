// Credits, adjustments and balance reads over the players and ledger tables.
#include "server/ledger/sats_ledger.h"

#include "server/ledger/leaderboards.h"

namespace server {

namespace {

// The credit as one UPDATE that checks both limits; the right-hand sides read the row as it was
// before the update. Parameters: player, amount, today, daily limit, balance limit.
constexpr const char* kCreditUpdate =
    "UPDATE players SET balance = balance + $2, credited = CASE WHEN credit_day = $3 THEN "
    "credited + $2 ELSE $2 END, credit_day = $3 WHERE id = $1 AND (CASE WHEN credit_day = $3 "
    "THEN credited ELSE 0 END) + $2 <= $4 AND balance + $2 <= $5 RETURNING balance, credited";

}  // namespace

SatsLedger::SatsLedger(Database& database, const ServerClock& clock)
    : database_(database), clock_(clock) {}

CreditOutcome SatsLedger::credit(SqlSession& sql, const std::string& playerId, std::int64_t amount,
                                 std::int64_t dailyLimit) {
  const auto today = clock_.today();
  const auto updated = sql.query(kCreditUpdate, {playerId, amount, today, dailyLimit, kMaxBalance});
  if (!updated.empty()) {
    const CreditOutcome outcome{CreditRefusal::None, updated.front().integer(0),
                                updated.front().integer(1)};
    sql.query(
        "INSERT INTO ledger (player_id, kind, amount, balance_after, reason, created_ms) "
        "VALUES ($1, 'credit', $2, $3, 'addPoint', $4)",
        {playerId, amount, outcome.balance, clock_.nowMs()});
    addWinScore(sql, playerId, amount);
    return outcome;
  }
  const auto rows =
      sql.query("SELECT balance, credit_day, credited FROM players WHERE id = $1", {playerId});
  if (rows.empty()) return {CreditRefusal::NoAccount, 0, 0};
  const auto balance = rows.front().integer(0);
  const auto creditedToday = rows.front().integer(1) == today ? rows.front().integer(2) : 0;
  return {
      creditedToday + amount > dailyLimit ? CreditRefusal::DailyLimit : CreditRefusal::BalanceLimit,
      balance, creditedToday};
}

AdjustRefusal SatsLedger::adjust(const std::string& playerId, std::int64_t amount,
                                 const std::string& reason) {
  AdjustRefusal refusal = AdjustRefusal::None;
  database_.transact([&](SqlSession& sql) {
    const auto rows = sql.query(
        "SELECT balance FROM players WHERE id = $1" + std::string{sql.lockClause()}, {playerId});
    if (rows.empty()) {
      refusal = AdjustRefusal::NoAccount;
      return;
    }
    const auto balance = rows.front().integer(0);
    if (amount > kMaxBalance - balance || amount < -balance) {
      refusal = AdjustRefusal::OutOfRange;
      return;
    }
    sql.query("UPDATE players SET balance = $2 WHERE id = $1", {playerId, balance + amount});
    sql.query(
        "INSERT INTO ledger (player_id, kind, amount, balance_after, reason, created_ms) "
        "VALUES ($1, 'adjustment', $2, $3, $4, $5)",
        {playerId, amount, balance + amount, reason, clock_.nowMs()});
  });
  return refusal;
}

std::optional<Balances> SatsLedger::balances(const std::string& playerId) {
  const auto rows = database_.runAlone(
      "SELECT balance, redeemed_day, redeemed FROM players WHERE id = $1", {playerId});
  if (rows.empty()) return std::nullopt;
  const auto& row = rows.front();
  return Balances{row.integer(0), row.integer(1) == clock_.today() ? row.integer(2) : 0};
}

std::optional<bool> SatsLedger::hasDayPassed(const std::string& playerId) {
  const auto rows =
      database_.runAlone("SELECT redeemed_day FROM players WHERE id = $1", {playerId});
  if (rows.empty()) return std::nullopt;
  return rows.front().integer(0) < clock_.today();
}

bool SatsLedger::resetRedeemedForNewDay(const std::string& playerId) {
  bool found = false;
  database_.transact([&](SqlSession& sql) {
    const auto today = clock_.today();
    found = !sql.query("SELECT id FROM players WHERE id = $1", {playerId}).empty();
    sql.query(
        "UPDATE players SET redeemed = 0, redeemed_day = $2 "
        "WHERE id = $1 AND redeemed_day < $2",
        {playerId, today});
  });
  return found;
}

std::vector<LedgerRow> SatsLedger::history(const std::string& playerId, std::int64_t limit) {
  std::vector<LedgerRow> rows;
  for (const auto& row : database_.runAlone("SELECT id, kind, amount, balance_after, payout_id, "
                                            "reason, created_ms FROM ledger WHERE player_id = $1 "
                                            "ORDER BY id DESC LIMIT $2",
                                            {playerId, limit})) {
    rows.push_back({row.integer(0), row.text(1), row.integer(2), row.integer(3),
                    row.isNull(4) ? std::nullopt : std::optional{row.integer(4)}, row.text(5),
                    row.integer(6)});
  }
  return rows;
}

}  // namespace server
