// One transaction per spin: the player's row locked, the day's count moved on, the prize booked.
#include "server/wheel/wheel_spins.h"

#include "platform/core/crypto.h"
#include "server/ledger/sats_ledger.h"

namespace server {

WheelSpins::WheelSpins(Database& database, const ServerClock& clock,
                       std::optional<WheelTable> table, std::int64_t spinsPerDay)
    : database_(database), clock_(clock), table_(std::move(table)), spinsPerDay_(spinsPerDay) {}

// A prize is worth sats, so its draw comes from the system's secure source: a player who saw
// many draws could not foretell the next. Bytes past the last whole run of kDraws are drawn again
// so that every draw is equally likely.
std::size_t WheelSpins::draw() {
  constexpr int kUnbiased = 256 - 256 % WheelTable::kDraws;
  for (;;) {
    const int byte = platform::secureRandomBytes(1).front();
    if (byte < kUnbiased) return table_->prizeForDraw(byte % WheelTable::kDraws);
  }
}

SpinOutcome WheelSpins::spin(const std::string& playerId) {
  if (!table_) return {SpinRefusal::NoWheel};
  SpinOutcome outcome{SpinRefusal::None, draw()};
  const WheelPrize& prize = table_->prizes[outcome.prize];
  const auto today = clock_.today();
  database_.transact([&](SqlSession& sql) {
    const auto players = sql.query(
        "SELECT balance FROM players WHERE id = $1" + std::string{sql.lockClause()}, {playerId});
    if (players.empty()) {
      outcome.refusal = SpinRefusal::NoAccount;
      return;
    }
    const auto balance = players.front().integer(0);
    sql.query(
        "INSERT INTO wheel_spins (player_id, spin_day, spins) VALUES ($1, 0, 0) "
        "ON CONFLICT (player_id) DO NOTHING",
        {playerId});
    const auto spun = sql.query(
        "SELECT CASE WHEN spin_day = $2 THEN spins ELSE 0 END FROM wheel_spins "
        "WHERE player_id = $1",
        {playerId, today});
    const auto spinsToday = spun.front().integer(0);
    if (spinsToday >= spinsPerDay_) {
      outcome.refusal = SpinRefusal::NoSpinsLeft;
      return;
    }
    const auto paid = prize.sats ? prize.amount : 0;
    if (paid > kMaxBalance - balance) {
      outcome.refusal = SpinRefusal::BalanceLimit;
      return;
    }
    sql.query("UPDATE wheel_spins SET spin_day = $2, spins = $3 WHERE player_id = $1",
              {playerId, today, spinsToday + 1});
    outcome.spinsLeft = spinsPerDay_ - spinsToday - 1;
    if (paid == 0) return;
    sql.query("UPDATE players SET balance = $2 WHERE id = $1", {playerId, balance + paid});
    sql.query(
        "INSERT INTO ledger (player_id, kind, amount, balance_after, reason, created_ms) "
        "VALUES ($1, 'credit', $2, $3, 'spinWheel', $4)",
        {playerId, paid, balance + paid, clock_.nowMs()});
  });
  return outcome;
}

}  // namespace server
