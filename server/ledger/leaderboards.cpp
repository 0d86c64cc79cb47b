// Leaderboards: rank by value, highest first, ties by player id so positions are stable.
#include "server/ledger/leaderboards.h"

#include <algorithm>

namespace server {

// Stores a player's best value for a statistic and serves slices of the ranking, each call inside
// one transaction. top and around both get their rows from page; around first works out at which
// offset the player's slice starts. That only works while the count in around and the ORDER BY in
// page rank players by the same rule, so the two must be changed together.
bool Leaderboards::recordBest(const std::string& playerId, const std::string& statistic,
                              std::int64_t value) {
  bool found = false;
  database_.transact([&](SqlSession& sql) {
    // An unknown player is turned away before the insert, and found stays false.
    if (sql.query("SELECT id FROM players WHERE id = $1", {playerId}).empty()) return;
    found = true;
    // With 50 stored, a given 40 fails the WHERE and leaves the row alone, while 60 replaces it.
    // The result is true in both cases: it tells that the player exists, not that the record was
    // beaten.
    sql.query(
        "INSERT INTO statistics (player_id, name, value) VALUES ($1, $2, $3) "
        "ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value "
        "WHERE excluded.value > statistics.value",
        {playerId, statistic, value});
  });
  return found;
}

std::vector<LeaderboardEntry> Leaderboards::page(SqlSession& sql, const std::string& statistic,
                                                 std::int64_t start, std::int64_t count) {
  std::vector<LeaderboardEntry> entries;
  // Positions are not read from the database but counted on from the offset: a page from 10
  // numbers its rows 10, 11, 12.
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
    // The number of players ranked ahead is the player's own position from 0. Equal values count
    // as ahead only with a smaller id, as in page.
    const auto ahead = sql.query(
                              "SELECT COUNT(*) FROM statistics WHERE name = $1 AND "
                              "(value > $2 OR (value = $2 AND player_id < $3))",
                              {statistic, value, playerId})
                           .front()
                           .integer(0);
    // With 10 ahead and a count of 5 the page starts at 8 and the player is in the middle of 8 to
    // 12. A count of 4 starts at 9, with one row before the player and two after. Near the top, 1
    // ahead would give -1, so the start is held at 0.
    const auto start = std::max<std::int64_t>(0, ahead - (count - 1) / 2);
    entries = page(sql, statistic, start, count);
  });
  return entries;
}

}  // namespace server
