// Player statistics and the leaderboards ranked by them; a statistic keeps the player's best.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/store/database.h"

namespace server {

struct LeaderboardEntry {
  std::string playerId;
  std::optional<std::string> displayName;
  std::int64_t value = 0;
  std::int64_t position = 0;  // from 0
};

class Leaderboards {
 public:
  explicit Leaderboards(Database& database) : database_(database) {}

  // Keeps the higher of the stored and the given value; false when the player does not exist.
  bool recordBest(const std::string& playerId, const std::string& statistic, std::int64_t value);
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
