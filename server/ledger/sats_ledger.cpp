// Credits, adjustments and balance reads over the players and ledger tables.
#include "server/ledger/sats_ledger.h"

#include "server/ledger/leaderboards.h"

namespace server {

namespace {

// The credit as one UPDATE of players p that checks both limits; the right-hand sides read the
// row as it was before the update. The other arguments are SQL: where the amount, today and the
// limits come from, which rows, and what to return.
struct CreditTerms {
  std::string_view from, where, amount, today, dailyLimit, balanceLimit, returning;
};

std::string creditUpdate(const CreditTerms& terms) {
  const std::string amount{terms.amount};
  const std::string today{terms.today};
  return "UPDATE players AS p SET balance = p.balance + " + amount +
         ", credited = CASE WHEN p.credit_day = " + today + " THEN p.credited + " + amount +
         " ELSE " + amount + " END, credit_day = " + today + std::string{terms.from} + " WHERE " +
         std::string{terms.where} + " AND (CASE WHEN p.credit_day = " + today +
         " THEN p.credited ELSE 0 END) + " + amount + " <= " + std::string{terms.dailyLimit} +
         " AND p.balance + " + amount + " <= " + std::string{terms.balanceLimit} + " RETURNING " +
         std::string{terms.returning};
}

// Parameters: player, amount, today, daily limit, balance limit.
const std::string kCreditUpdate =
    creditUpdate({"", "p.id = $1", "$2", "$3", "$4", "$5", "balance, credited"});

// The credits of the requests read from JSON by `reader`, with their ledger rows and their wins'
// score; each is booked only when its own limits allow. Parameters: the requests, today, the time.
std::string batchedCredit(std::string_view reader) {
  const auto perWin = std::to_string(kScorePerWin);
  const auto maxWins = std::to_string(kMaxStatisticValue / kScorePerWin);
  return "WITH input AS (SELECT * FROM " + std::string{reader} +
         "($1::JSON) AS i(player_id TEXT, amount BIGINT, daily_limit BIGINT, balance_limit "
         "BIGINT)), booked AS (" +
         creditUpdate({" FROM input i", "p.id = i.player_id", "i.amount", "$2", "i.daily_limit",
                       "i.balance_limit", "p.id, p.balance, p.credited, i.amount"}) +
         "), entry AS (INSERT INTO ledger (player_id, kind, amount, balance_after, reason, "
         "created_ms) SELECT id, 'credit', amount, balance, 'addPoint', $3::BIGINT FROM booked), "
         "score AS (INSERT INTO statistics (player_id, name, value) SELECT id, '" +
         std::string{kScoreStatistic} + "', LEAST(amount, " + maxWins + ") * " + perWin +
         " FROM booked ON CONFLICT (player_id, name) DO UPDATE SET value = "
         "LEAST(statistics.value + excluded.value, " +
         std::to_string(kMaxStatisticValue) + ")) SELECT id, balance, credited FROM booked";
}

}  // namespace

SatsLedger::SatsLedger(Database& database, const ServerClock& clock)
    : database_(database), clock_(clock) {
  if (database.batchesRequests()) {
    credits_ = std::make_unique<BatchedStatement>(database, batchedCredit, [&clock] {
      return std::vector<SqlValue>{clock.today(), clock.nowMs()};
    });
  }
}

CreditOutcome SatsLedger::credit(const std::string& playerId, std::int64_t amount,
                                 std::int64_t dailyLimit) {
  if (credits_) {
    const auto booked = credits_->run(playerId, {{"player_id", playerId},
                                                 {"amount", amount},
                                                 {"daily_limit", dailyLimit},
                                                 {"balance_limit", kMaxBalance}});
    if (booked) return {CreditRefusal::None, booked->integer(1), booked->integer(2)};
  }
  // Booked here when no batch took it; a refusal is explained.
  const auto today = clock_.today();
  CreditOutcome outcome;
  database_.transact([&](SqlSession& sql) {
    const auto updated =
        sql.query(kCreditUpdate, {playerId, amount, today, dailyLimit, kMaxBalance});
    if (!updated.empty()) {
      outcome = {CreditRefusal::None, updated.front().integer(0), updated.front().integer(1)};
      sql.query(
          "INSERT INTO ledger (player_id, kind, amount, balance_after, reason, created_ms) "
          "VALUES ($1, 'credit', $2, $3, 'addPoint', $4)",
          {playerId, amount, outcome.balance, clock_.nowMs()});
      addWinScore(sql, playerId, amount);
      return;
    }
    const auto rows =
        sql.query("SELECT balance, credit_day, credited FROM players WHERE id = $1", {playerId});
    if (rows.empty()) {
      outcome.refusal = CreditRefusal::NoAccount;
      return;
    }
    const auto balance = rows.front().integer(0);
    const auto creditedToday = rows.front().integer(1) == today ? rows.front().integer(2) : 0;
    outcome = {creditedToday + amount > dailyLimit ? CreditRefusal::DailyLimit
                                                   : CreditRefusal::BalanceLimit,
               balance, creditedToday};
  });
  return outcome;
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
