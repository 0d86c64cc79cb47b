// Leaderboards: rank by value, highest first, ties by player id so positions are stable.
#include "server/ledger/leaderboards.h"

#include <algorithm>

namespace server {

// One upsert does both the read and the write, so the caller needs no earlier query for the
// player's row; a first win inserts it.
void addWinScore(SqlSession& sql, const std::string& playerId, std::int64_t wins) {
  // Wins are clamped to 2147483647 / 1500 = 1431655 before multiplying, so the product is at most
  // 2147482500. The stored value is compared with the cap minus the addition, so the sum is
  // computed only when it fits: 2147483000 plus 1500 becomes the cap.
  sql.query(
      "INSERT INTO statistics (player_id, name, value) VALUES ($1, $2, $3) "
      "ON CONFLICT (player_id, name) DO UPDATE SET value = CASE "
      "WHEN statistics.value > CAST($4 AS BIGINT) - excluded.value THEN CAST($4 AS BIGINT) "
      "ELSE statistics.value + excluded.value END",
      {playerId, kScoreStatistic, std::min(wins, kMaxStatisticValue / kScorePerWin) * kScorePerWin,
       kMaxStatisticValue});
}

void Leaderboards::recomputeScores() {
  database_.transact([&](SqlSession& sql) {
    // The old rows must go first, since the insert below has no conflict clause. Players without a
    // matching credit end up with no row.
    sql.query("DELETE FROM statistics WHERE name = $1", {kScoreStatistic});
    // The sum is tested before it is multiplied: 1431655 gives 2147482500, while 1431656 gives the
    // cap.
    sql.query(
        "INSERT INTO statistics (player_id, name, value) "
        "SELECT player_id, $1, CASE WHEN SUM(amount) > CAST($3 AS BIGINT) / CAST($2 AS BIGINT) "
        "THEN CAST($3 AS BIGINT) ELSE CAST(SUM(amount) * CAST($2 AS BIGINT) AS BIGINT) END "
        "FROM ledger WHERE kind = 'credit' AND reason = 'addPoint' GROUP BY player_id",
        {kScoreStatistic, kScorePerWin, kMaxStatisticValue});
  });
}

std::vector<LeaderboardEntry> Leaderboards::page(SqlSession& sql, const std::string& statistic,
                                                 std::int64_t start, std::int64_t count) {
  std::vector<LeaderboardEntry> entries;
  // Positions continue from the offset, so a page starting at 20 numbers its first row 20.
  std::int64_t position = start;
  for (const auto& row : sql.query("SELECT s.player_id, p.display_name, s.value "
                                   "FROM statistics s JOIN players p ON p.id = s.player_id "
                                   "WHERE s.name = $1 ORDER BY s.value DESC, s.player_id "
                                   "LIMIT $2 OFFSET $3",
                                   {statistic, count, start})) {
    entries.push_back({row.text(0), row.optionalText(1), row.integer(2), position++});
  }
  return entries;
}

std::vector<LeaderboardEntry> Leaderboards::top(const std::string& statistic, std::int64_t start,
                                                std::int64_t count) {
  std::vector<LeaderboardEntry> entries;
  database_.transact([&](SqlSession& sql) { entries = page(sql, statistic, start, count); });
  return entries;
}

std::vector<LeaderboardEntry> Leaderboards::around(const std::string& playerId,
                                                   const std::string& statistic,
                                                   std::int64_t count) {
  std::vector<LeaderboardEntry> entries;
  database_.transact([&](SqlSession& sql) {
    const auto own = sql.query("SELECT value FROM statistics WHERE player_id = $1 AND name = $2",
                               {playerId, statistic});
    if (own.empty()) return;
    const auto value = own.front().integer(0);
    // Counts the rows that page() would sort before this player, so this condition and its ORDER
    // BY must change together.
    const auto ahead = sql.query(
                              "SELECT COUNT(*) FROM statistics WHERE name = $1 AND "
                              "(value > $2 OR (value = $2 AND player_id < $3))",
                              {statistic, value, playerId})
                           .front()
                           .integer(0);
    // With count 5 and 10 ahead, the page covers positions 8 to 12. With 1 ahead it starts at 0,
    // and the player is no longer in the middle.
    const auto start = std::max<std::int64_t>(0, ahead - (count - 1) / 2);
    entries = page(sql, statistic, start, count);
  });
  return entries;
}

}  // namespace server
