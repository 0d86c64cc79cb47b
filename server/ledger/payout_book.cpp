// Payout intents in the payouts table, their ledger rows and balance moves.
#include "server/ledger/payout_book.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

// Moves sats between player balances and payout rows and writes a ledger row with each move.
// reserve takes the amount off the balance and opens a pending intent; markPaid or markAllPaid
// then settles it, hold parks it, and refund puts the amount back. These later steps touch only
// pending or held payouts, so one that is paid or refunded stays as it is. Where the database
// batches requests, reservations try a batched statement first and settlements go as one
// statement; the SQL builders give the single and the batched forms the same conditions.
constexpr const char* kIntentColumns =
    "id, player_id, amount, gamertag, day, status, transaction_id, note, created_ms";

// Columns are read by index, so a change to kIntentColumns must be matched here: 5 is the status,
// 6 the transaction id, which may be null, and 8 the creation time.
PayoutIntent intentFrom(const SqlRow& row) {
  return PayoutIntent{row.integer(0),      row.text(1),    row.integer(2),
                      row.text(3),         row.integer(4), row.text(5),
                      row.optionalText(6), row.text(7),    row.integer(8)};
}

// The reservations of the requests read from JSON by `reader`, each with its pending intent and
// ledger row: booked when payouts are not paused, the player may withdraw, the player's wallet is
// linked and the balance, the player's day (by its state's cap) and the wallet's day all allow
// the amount. The controls row is share-locked, so
// a pause waits for the batches being booked. The player's and the wallet's rows are locked and
// read at their latest, so two statements never both pass a cap; a request whose rows another
// transaction holds is left to go on its own, which locks the wallet's row first as a link does,
// so a batch never waits holding a player's row. Parameters: the requests, today, the time.
std::string batchedReserve(std::string_view reader) {
  return "WITH input AS (SELECT * FROM " + std::string{reader} +
         "($1::JSON) AS i(player_id TEXT, amount BIGINT, daily_cap BIGINT, limited_cap BIGINT)), "
         "checked AS (SELECT p.id, i.amount, p.balance - i.amount AS balance, "
         "p.wallet_gamertag, p.wallet_user_id, "
         "(CASE WHEN p.redeemed_day = $2 THEN p.redeemed ELSE 0 END) + i.amount AS redeemed, "
         "(CASE WHEN w.redeemed_day = $2 THEN w.redeemed ELSE 0 END) + i.amount AS wallet_redeemed "
         "FROM input i JOIN players p ON p.id = i.player_id "
         "JOIN wallet_caps w ON w.wallet_user_id = p.wallet_user_id "
         "JOIN payout_controls c ON c.id = 1 AND c.paused = 0 "
         "WHERE p.balance >= i.amount AND p.state IN ('normal', 'limited') "
         "AND (CASE WHEN p.redeemed_day = $2 THEN p.redeemed ELSE 0 END) + i.amount <= "
         "LEAST(i.daily_cap, CASE WHEN p.state = 'limited' THEN i.limited_cap ELSE i.daily_cap "
         "END) "
         "AND (CASE WHEN w.redeemed_day = $2 THEN w.redeemed ELSE 0 END) + i.amount <= i.daily_cap "
         "FOR UPDATE OF p, w SKIP LOCKED FOR SHARE OF c SKIP LOCKED), "
         "wallet AS (UPDATE wallet_caps AS w SET redeemed = c.wallet_redeemed, redeemed_day = $2 "
         "FROM checked c WHERE w.wallet_user_id = c.wallet_user_id), "
         "booked AS (UPDATE players AS p SET balance = c.balance, redeemed = c.redeemed, "
         "redeemed_day = $2 FROM checked c WHERE p.id = c.id RETURNING p.id, p.balance, "
         "c.wallet_gamertag, c.wallet_user_id, c.amount), "
         "intent AS (INSERT INTO payouts (player_id, amount, gamertag, wallet_user_id, day, "
         "status, created_ms, updated_ms) SELECT id, amount, wallet_gamertag, wallet_user_id, "
         "$2::BIGINT, 'pending', $3::BIGINT, $3::BIGINT FROM booked "
         "RETURNING id, player_id, gamertag, day, created_ms), "
         "entry AS (INSERT INTO ledger (player_id, kind, amount, balance_after, payout_id, "
         "reason, created_ms) SELECT b.id, 'withdrawal', -b.amount, b.balance, intent.id, "
         "'payout to ' || intent.gamertag, $3::BIGINT FROM booked b "
         "JOIN intent ON intent.player_id = b.id) "
         "SELECT b.id, intent.id, b.balance, intent.gamertag, intent.day, intent.created_ms "
         "FROM booked b "
         "JOIN intent ON intent.player_id = b.id";
}

std::int64_t left(std::int64_t cap, std::int64_t day, std::int64_t redeemed, std::int64_t today) {
  const auto used = day == today ? redeemed : 0;
  return cap > used ? cap - used : 0;
}

// Marks pending or held payouts p paid, keeping a transaction id already known when none is
// given. The other arguments are SQL: where the values come from, which rows, and what to return.
struct PaidTerms {
  // Fixed SQL pieces again, filled in by position. In the batched form both p and i have an id
  // column, so `returning` must say p.id there.
  std::string_view from, where, transactionId, note, now, returning;
};

// The status condition makes settling repeatable: a payout already paid matches nothing and
// returns no row. The note is replaced in any case, unlike the transaction id.
std::string paidUpdate(const PaidTerms& terms) {
  return "UPDATE payouts AS p SET status = 'paid', transaction_id = COALESCE(" +
         std::string{terms.transactionId} +
         ", p.transaction_id), note = " + std::string{terms.note} +
         ", updated_ms = " + std::string{terms.now} + std::string{terms.from} + " WHERE " +
         std::string{terms.where} + " AND p.status IN ('pending', 'held') RETURNING " +
         std::string{terms.returning};
}

// Parameters: payout, transaction id, note, the time.
const std::string kPaidUpdate = paidUpdate({"", "p.id = $1", "$2", "$3", "$4", "id"});

// Parameters: the settlements as a JSON array, the time.
const std::string kAllPaidUpdate =
    paidUpdate({" FROM json_to_recordset($1::JSON) AS i(id BIGINT, transaction_id TEXT, note TEXT)",
                "p.id = i.id", "i.transaction_id", "i.note", "$2", "p.id"});

// Each payout settled in its own statement; answers the ids that were not settled already.
std::vector<std::int64_t> markPaidEach(SqlSession& sql, const std::vector<PaidPayout>& payouts,
                                       std::int64_t now) {
  std::vector<std::int64_t> settled;
  for (const auto& payout : payouts) {
    const SqlValue id = payout.transactionId ? SqlValue{*payout.transactionId} : SqlValue{nullptr};
    if (!sql.query(kPaidUpdate, {payout.id, id, payout.note, now}).empty()) {
      settled.push_back(payout.id);
    }
  }
  return settled;
}

}  // namespace

PayoutBook::PayoutBook(Database& database, const ServerClock& clock)
    : database_(database), clock_(clock) {
  // reservations_ stays null without batching, and reserve takes that as the sign to book
  // directly. The lambda supplies $2 and $3 of the batched statement, today and the time; it holds
  // the clock by reference, so the clock must outlive this object.
  if (database.batchesRequests()) {
    reservations_ = std::make_unique<BatchedStatement>(database, batchedReserve, [&clock] {
      return std::vector<SqlValue>{clock.today(), clock.nowMs()};
    });
  }
}

ReserveOutcome PayoutBook::reserve(const std::string& playerId, std::int64_t amount,
                                   const WithdrawalCaps& caps) {
  const auto dailyCap = caps.daily;
  const auto dailyBudget = caps.budget;
  const auto today = clock_.today();
  const auto now = clock_.nowMs();
  ReserveOutcome outcome;
  auto booked = [&](std::int64_t payoutId, std::int64_t balance, const std::string& gamertag,
                    std::int64_t day, std::int64_t createdMs) {
    outcome.balance = balance;
    outcome.intent = PayoutIntent{payoutId,  playerId,     amount,        gamertag, day,
                                  "pending", std::nullopt, std::string{}, createdMs};
  };
  // The budget is one row per day that every payout books: a budgeted one books alone.
  if (reservations_ && dailyBudget == 0) {
    const auto row = reservations_->run(playerId, {{"player_id", playerId},
                                                   {"amount", amount},
                                                   {"daily_cap", dailyCap},
                                                   {"limited_cap", caps.limitedDaily}});
    if (row) {
      booked(row->integer(1), row->integer(2), row->text(3), row->integer(4), row->integer(5));
      return outcome;
    }
  }
  // Booked here when no batch took it; a refusal is explained.
  database_.transact([&](SqlSession& sql) {
    // A pause waits for the withdrawals that read the controls before it.
    if (sql.query("SELECT paused FROM payout_controls WHERE id = 1" +
                  std::string{sql.shareLockClause()})
            .front()
            .integer(0) != 0) {
      outcome.refusal = ReserveRefusal::Paused;
      return;
    }
    // The wallet's cap row is locked before the player's, as a link locks them.
    const auto lock = std::string{sql.lockClause()};
    const auto linked = sql.query("SELECT wallet_user_id FROM players WHERE id = $1", {playerId});
    if (!linked.empty() && !linked.front().isNull(0)) {
      sql.query("SELECT redeemed FROM wallet_caps WHERE wallet_user_id = $1" + lock,
                {linked.front().text(0)});
    }
    const auto players = sql.query(
        "SELECT balance, redeemed_day, redeemed, wallet_user_id, wallet_gamertag, state "
        "FROM players WHERE id = $1" +
            lock,
        {playerId});
    if (players.empty()) {
      outcome.refusal = ReserveRefusal::NoAccount;
      return;
    }
    const auto& player = players.front();
    outcome.balance = player.integer(0);
    const auto state = stateFrom(player.text(5));
    if (state != PlayerState::Normal && state != PlayerState::Limited) {
      outcome.refusal = ReserveRefusal::OnHold;
      return;
    }
    outcome.playerCap = caps.forPlayer(state);
    if (player.isNull(3)) {
      outcome.refusal = ReserveRefusal::NoWallet;
      return;
    }
    if (amount > outcome.balance) {
      outcome.refusal = ReserveRefusal::NotEnoughBalance;
      return;
    }
    const auto walletUserId = player.text(3);
    const auto gamertag = player.text(4);
    outcome.remainingToday = left(outcome.playerCap, player.integer(1), player.integer(2), today);
    if (amount > outcome.remainingToday) {
      outcome.refusal = ReserveRefusal::OverDailyCap;
      return;
    }
    const auto wallets =
        sql.query("SELECT redeemed_day, redeemed FROM wallet_caps WHERE wallet_user_id = $1" + lock,
                  {walletUserId});
    const auto walletLeft = wallets.empty() ? dailyCap
                                            : left(dailyCap, wallets.front().integer(0),
                                                   wallets.front().integer(1), today);
    if (amount > walletLeft) {
      outcome.refusal = ReserveRefusal::OverWalletCap;
      outcome.remainingToday = walletLeft;
      return;
    }
    // The day's budget row is locked last, after the rows of the player and the wallet.
    if (dailyBudget > 0) {
      sql.query("INSERT INTO payout_budget (day) VALUES ($1) ON CONFLICT DO NOTHING", {today});
      const auto spent = sql.query("SELECT spent FROM payout_budget WHERE day = $1" + lock, {today})
                             .front()
                             .integer(0);
      if (spent + amount > dailyBudget) {
        outcome.refusal = ReserveRefusal::OverBudget;
        outcome.remainingToday = dailyBudget > spent ? dailyBudget - spent : 0;
        return;
      }
      sql.query("UPDATE payout_budget SET spent = $2 WHERE day = $1", {today, spent + amount});
    }
    const auto used = dailyCap - walletLeft;
    sql.query(
        "INSERT INTO wallet_caps (wallet_user_id, redeemed_day, redeemed) VALUES ($1, $2, $3) "
        "ON CONFLICT (wallet_user_id) DO UPDATE SET redeemed_day = excluded.redeemed_day, "
        "redeemed = excluded.redeemed",
        {walletUserId, today, used + amount});
    outcome.balance -= amount;
    sql.query(
        "UPDATE players SET balance = $2, redeemed = $3, redeemed_day = $4 WHERE id = $1",
        {playerId, outcome.balance, outcome.playerCap - outcome.remainingToday + amount, today});
    const auto payoutId =
        sql.query(
               "INSERT INTO payouts (player_id, amount, gamertag, wallet_user_id, day, status, "
               "created_ms, updated_ms) VALUES ($1, $2, $3, $4, $5, 'pending', $6, $6) "
               "RETURNING id",
               {playerId, amount, gamertag, walletUserId, today, now})
            .front()
            .integer(0);
    sql.query(
        "INSERT INTO ledger (player_id, kind, amount, balance_after, payout_id, reason, "
        "created_ms) VALUES ($1, 'withdrawal', $2, $3, $4, $5, $6)",
        {playerId, -amount, outcome.balance, payoutId, "payout to " + gamertag, now});
    booked(payoutId, outcome.balance, gamertag, today, now);
  });
  return outcome;
}

// False means that no pending or held payout has this id: it is unknown, or already paid or
// refunded.
bool PayoutBook::markPaid(std::int64_t payoutId, const std::optional<std::string>& transactionId,
                          const std::string& note) {
  return !markAllPaid({{payoutId, transactionId, note}}).empty();
}

std::vector<std::int64_t> PayoutBook::markAllPaid(const std::vector<PaidPayout>& payouts) {
  std::vector<std::int64_t> settled;
  const auto now = clock_.nowMs();
  if (database_.batchesRequests()) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& payout : payouts) {
      rows.push_back(
          {{"id", payout.id},
           {"transaction_id",
            payout.transactionId ? nlohmann::json(*payout.transactionId) : nlohmann::json()},
           {"note", payout.note}});
    }
    // Every withdrawal adds a payout: that table grows quickly, so the join is planned each time.
    for (const auto& row : database_.runAloneFreshlyPlanned(kAllPaidUpdate, {rows.dump(), now})) {
      settled.push_back(row.integer(0));
    }
    return settled;
  }
  database_.transact([&](SqlSession& sql) { settled = markPaidEach(sql, payouts, now); });
  return settled;
}

std::vector<std::int64_t> PayoutBook::markAllPaidWithNextWrite(
    std::vector<PaidPayout>& payouts, const std::function<void(std::vector<PaidPayout>&)>& take) {
  // One statement settles them all where the database batches requests.
  if (database_.batchesRequests()) {
    take(payouts);
    return markAllPaid(payouts);
  }
  std::vector<std::int64_t> settled;
  database_.transactWithNextWrite([&](SqlSession& sql) {
    take(payouts);
    settled = markPaidEach(sql, payouts, clock_.nowMs());
  });
  return settled;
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
    // The wallet's cap row before the player's, in the order a withdrawal takes them, so a refund
    // and a withdrawal of the same wallet never wait on each other.
    sql.query(
        "SELECT redeemed FROM wallet_caps WHERE wallet_user_id = "
        "(SELECT wallet_user_id FROM payouts WHERE id = $1)" +
            std::string{sql.lockClause()},
        {payoutId});
    const auto balance =
        sql.query("SELECT balance FROM players WHERE id = $1" + std::string{sql.lockClause()},
                  {intent.playerId})
            .front()
            .integer(0) +
        intent.amount;
    // The refunded sats no longer count against the player's or the wallet's cap, nor the budget,
    // of the day they were withdrawn on.
    sql.query(
        "UPDATE players SET balance = $2, redeemed = CASE WHEN redeemed_day = $3 AND "
        "redeemed >= $4 THEN redeemed - $4 WHEN redeemed_day = $3 THEN 0 "
        "ELSE redeemed END WHERE id = $1",
        {intent.playerId, balance, intent.day, intent.amount});
    sql.query(
        "UPDATE wallet_caps SET redeemed = CASE WHEN redeemed >= $3 THEN redeemed - $3 ELSE 0 END "
        "WHERE wallet_user_id = (SELECT wallet_user_id FROM payouts WHERE id = $1) "
        "AND redeemed_day = $2",
        {payoutId, intent.day, intent.amount});
    sql.query(
        "UPDATE payout_budget SET spent = CASE WHEN spent >= $2 THEN spent - $2 ELSE 0 END "
        "WHERE day = $1",
        {intent.day, intent.amount});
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

// Holding moves no sats: the amount stays off the balance until the payout is refunded. A held
// payout may be held again, which renews its note and can add a transaction id, but a null id does
// not erase a known one.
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

// Takes only pending payouts created strictly before the limit: with 1000, one from 999 is held
// and one from 1000 is not. The limit must lie before any payment still under way, or that one
// would be held too. Returns the ids it changed, so a second call with the same limit does not
// report them again.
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
  return intentsWhere("status = 'held'");
}

std::vector<PayoutIntent> PayoutBook::unsettled() {
  return intentsWhere("status IN ('pending', 'held')");
}

std::int64_t PayoutBook::heldCount() {
  return database_.runAlone("SELECT COUNT(*) FROM payouts WHERE status = 'held'")
      .front()
      .integer(0);
}

std::vector<PayoutIntent> PayoutBook::intentsWhere(std::string_view condition) {
  std::vector<PayoutIntent> intents;
  for (const auto& row :
       database_.runAlone(std::string{"SELECT "} + kIntentColumns + " FROM payouts WHERE " +
                          std::string{condition} + " ORDER BY id")) {
    intents.push_back(intentFrom(row));
  }
  return intents;
}

// Finds a payout whatever its status, so paid and refunded ones can be looked up too.
std::optional<PayoutIntent> PayoutBook::find(std::int64_t payoutId) {
  const auto rows = database_.runAlone(
      std::string{"SELECT "} + kIntentColumns + " FROM payouts WHERE id = $1", {payoutId});
  if (rows.empty()) return std::nullopt;
  return intentFrom(rows.front());
}

}  // namespace server
