// Player statistics and the leaderboards ranked by them. "PlayerScore" is kept by the server:
// each level-win credit adds kScorePerWin per sat credited.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/store/database.h"

namespace server {

constexpr const char* kScoreStatistic = "PlayerScore";
// The total score the game adds for a won level, which earns one sat.
constexpr std::int64_t kScorePerWin = 1500;
constexpr std::int64_t kMaxStatisticValue = 2147483647;

// Adds the score of `wins` level wins to the player's "PlayerScore", capped at
// kMaxStatisticValue; run inside the transaction that books the wins' credit.
void addWinScore(SqlSession& sql, const std::string& playerId, std::int64_t wins);

struct LeaderboardEntry {
  std::string playerId;
  std::optional<std::string> displayName;
  std::int64_t value = 0;
  std::int64_t position = 0;  // from 0
};

class Leaderboards {
 public:
  explicit Leaderboards(Database& database) : database_(database) {}

  // Sets every player's "PlayerScore" from the level-win credits in the ledger, so a value
  // written by a client before the server kept scores does not stay on the board.
  void recomputeScores();
  std::vector<LeaderboardEntry> top(const std::string& statistic, std::int64_t start,
                                    std::int64_t count);
  // `count` entries centred on the player; empty when the player has no value.
  std::vector<LeaderboardEntry> around(const std::string& playerId, const std::string& statistic,
                                       std::int64_t count);

 private:
  std::vector<LeaderboardEntry> page(SqlSession& sql, const std::string& statistic,
                                     std::int64_t start, std::int64_t count);
  Database& database_;
};

}  // namespace server
