// Payout intents in the payouts table, their ledger rows and balance moves.
#include "server/ledger/payout_book.h"

namespace server {

namespace {

constexpr const char* kIntentColumns =
    "id, player_id, amount, gamertag, day, status, transaction_id, note, created_ms";

PayoutIntent intentFrom(const SqlRow& row) {
  return PayoutIntent{row.integer(0),      row.text(1),    row.integer(2),
                      row.text(3),         row.integer(4), row.text(5),
                      row.optionalText(6), row.text(7),    row.integer(8)};
}

// Takes the sats off the balance and onto the day's withdrawn total when the player has a
// wallet, the balance and the allowance for them. Parameters: player, amount, today, daily cap.
constexpr const char* kReserveUpdate =
    "UPDATE players SET balance = balance - $2, "
    "redeemed = CASE WHEN redeemed_day = $3 THEN redeemed + $2 ELSE $2 END, redeemed_day = $3 "
    "WHERE id = $1 AND wallet_gamertag IS NOT NULL AND balance >= $2 "
    "AND (CASE WHEN redeemed_day = $3 THEN redeemed ELSE 0 END) + $2 <= $4 "
    "RETURNING balance, wallet_gamertag";

}  // namespace

ReserveOutcome PayoutBook::reserve(const std::string& playerId, std::int64_t amount,
                                   std::int64_t dailyCap) {
  const auto today = clock_.today();
  const auto now = clock_.nowMs();
  ReserveOutcome outcome;
  auto booked = [&](std::int64_t payoutId, std::int64_t balance, const std::string& gamertag) {
    outcome.balance = balance;
    outcome.intent = PayoutIntent{payoutId,  playerId,     amount,        gamertag, today,
                                  "pending", std::nullopt, std::string{}, now};
  };
  if (database_.chainsWrites()) {
    // The balance move, the intent and its ledger row in one statement; a refusal is explained
    // below.
    static const std::string chained =
        std::string{"WITH booked AS ("} + kReserveUpdate +
        "), intent AS (INSERT INTO payouts (player_id, amount, gamertag, day, status, "
        "created_ms, updated_ms) SELECT $1, $2, wallet_gamertag, $3, 'pending', $5::BIGINT, "
        "$5::BIGINT FROM booked RETURNING id, gamertag), "
        "entry AS (INSERT INTO ledger (player_id, kind, amount, balance_after, payout_id, "
        "reason, created_ms) SELECT $1, 'withdrawal', -$2, booked.balance, intent.id, "
        "'payout to ' || intent.gamertag, $5::BIGINT FROM booked, intent) "
        "SELECT intent.id, booked.balance, intent.gamertag FROM booked, intent";
    const auto rows = database_.runAlone(chained, {playerId, amount, today, dailyCap, now});
    if (!rows.empty()) {
      booked(rows.front().integer(0), rows.front().integer(1), rows.front().text(2));
      return outcome;
    }
  }
  database_.transact([&](SqlSession& sql) {
    const auto updated = sql.query(kReserveUpdate, {playerId, amount, today, dailyCap});
    if (!updated.empty()) {
      const auto balance = updated.front().integer(0);
      const auto gamertag = updated.front().text(1);
      const auto payoutId =
          sql.query(
                 "INSERT INTO payouts (player_id, amount, gamertag, day, status, created_ms, "
                 "updated_ms) VALUES ($1, $2, $3, $4, 'pending', $5, $5) RETURNING id",
                 {playerId, amount, gamertag, today, now})
              .front()
              .integer(0);
      sql.query(
          "INSERT INTO ledger (player_id, kind, amount, balance_after, payout_id, reason, "
          "created_ms) VALUES ($1, 'withdrawal', $2, $3, $4, $5, $6)",
          {playerId, -amount, balance, payoutId, "payout to " + gamertag, now});
      booked(payoutId, balance, gamertag);
      return;
    }
    const auto rows = sql.query(
        "SELECT balance, redeemed_day, redeemed, wallet_gamertag FROM players WHERE id = $1",
        {playerId});
    if (rows.empty()) {
      outcome.refusal = ReserveRefusal::NoAccount;
      return;
    }
    const auto& row = rows.front();
    const auto redeemedToday = row.integer(1) == today ? row.integer(2) : 0;
    outcome.balance = row.integer(0);
    outcome.remainingToday = dailyCap > redeemedToday ? dailyCap - redeemedToday : 0;
    outcome.refusal = row.isNull(3)              ? ReserveRefusal::NoWallet
                      : amount > outcome.balance ? ReserveRefusal::NotEnoughBalance
                                                 : ReserveRefusal::OverDailyCap;
  });
  return outcome;
}

bool PayoutBook::markPaid(std::int64_t payoutId, const std::optional<std::string>& transactionId,
                          const std::string& note) {
  const SqlValue id = transactionId ? SqlValue{*transactionId} : SqlValue{nullptr};
  return !database_
              .runAlone(
                  "UPDATE payouts SET status = 'paid', "
                  "transaction_id = COALESCE($2, transaction_id), note = $3, "
                  "updated_ms = $4 WHERE id = $1 AND status IN ('pending', 'held') "
                  "RETURNING id",
                  {payoutId, id, note, clock_.nowMs()})
              .empty();
}

bool PayoutBook::refund(std::int64_t payoutId, const std::string& note) {
  bool settled = false;
  database_.transact([&](SqlSession& sql) {
    const auto now = clock_.nowMs();
    const auto rows = sql.query(std::string{"SELECT "} + kIntentColumns +
                                    " FROM payouts WHERE id = $1 AND status IN ('pending', "
                                    "'held')" +
                                    std::string{sql.lockClause()},
                                {payoutId});
    if (rows.empty()) return;
    const auto intent = intentFrom(rows.front());
    const auto balance =
        sql.query("SELECT balance FROM players WHERE id = $1" + std::string{sql.lockClause()},
                  {intent.playerId})
            .front()
            .integer(0) +
        intent.amount;
    // The refunded sats no longer count against the cap of the day they were withdrawn on.
    sql.query(
        "UPDATE players SET balance = $2, redeemed = CASE WHEN redeemed_day = $3 AND "
        "redeemed >= $4 THEN redeemed - $4 WHEN redeemed_day = $3 THEN 0 "
        "ELSE redeemed END WHERE id = $1",
        {intent.playerId, balance, intent.day, intent.amount});
    sql.query("UPDATE payouts SET status = 'refunded', note = $2, updated_ms = $3 WHERE id = $1",
              {payoutId, note, now});
    sql.query(
        "INSERT INTO ledger (player_id, kind, amount, balance_after, payout_id, reason, "
        "created_ms) VALUES ($1, 'refund', $2, $3, $4, $5, $6)",
        {intent.playerId, intent.amount, balance, payoutId, note, now});
    settled = true;
  });
  return settled;
}

bool PayoutBook::hold(std::int64_t payoutId, const std::optional<std::string>& transactionId,
                      const std::string& note) {
  const SqlValue id = transactionId ? SqlValue{*transactionId} : SqlValue{nullptr};
  return !database_
              .runAlone(
                  "UPDATE payouts SET status = 'held', "
                  "transaction_id = COALESCE($2, transaction_id), note = $3, updated_ms = $4 "
                  "WHERE id = $1 AND status IN ('pending', 'held') RETURNING id",
                  {payoutId, id, note, clock_.nowMs()})
              .empty();
}

std::vector<std::int64_t> PayoutBook::holdAbandoned(std::int64_t createdBeforeMs) {
  std::vector<std::int64_t> ids;
  for (const auto& row :
       database_.runAlone("UPDATE payouts SET status = 'held', note = 'outcome unknown: the "
                          "server stopped during the payment', updated_ms = $2 "
                          "WHERE status = 'pending' AND created_ms < $1 RETURNING id",
                          {createdBeforeMs, clock_.nowMs()})) {
    ids.push_back(row.integer(0));
  }
  return ids;
}

std::vector<PayoutIntent> PayoutBook::held() {
  std::vector<PayoutIntent> intents;
  for (const auto& row : database_.runAlone(std::string{"SELECT "} + kIntentColumns +
                                            " FROM payouts WHERE status = 'held' ORDER BY id")) {
    intents.push_back(intentFrom(row));
  }
  return intents;
}

std::optional<PayoutIntent> PayoutBook::find(std::int64_t payoutId) {
  const auto rows = database_.runAlone(
      std::string{"SELECT "} + kIntentColumns + " FROM payouts WHERE id = $1", {payoutId});
  if (rows.empty()) return std::nullopt;
  return intentFrom(rows.front());
}

}  // namespace server
