// Player states in the players table, their history in player_states.
#include "server/ledger/player_states.h"

#include <array>
#include <utility>

namespace server {

namespace {

constexpr std::array<std::pair<PlayerState, std::string_view>, 4> kNames = {{
    {PlayerState::Normal, "normal"},
    {PlayerState::Limited, "limited"},
    {PlayerState::WithdrawLock, "withdraw-lock"},
    {PlayerState::Disabled, "disabled"},
}};

}  // namespace

PlayerState stateFrom(const std::string& name) {
  return playerStateNamed(name).value_or(PlayerState::Disabled);
}

std::string_view playerStateName(PlayerState state) {
  for (const auto& [value, name] : kNames) {
    if (value == state) return name;
  }
  return "normal";
}

std::optional<PlayerState> playerStateNamed(std::string_view name) {
  for (const auto& [value, known] : kNames) {
    if (known == name) return value;
  }
  return std::nullopt;
}

StateChangeOutcome PlayerStates::set(const std::string& playerId, PlayerState state,
                                     const std::string& reason) {
  auto outcome = StateChangeOutcome::NoAccount;
  database_.transact([&](SqlSession& sql) {
    const auto rows = sql.query(
        "SELECT state FROM players WHERE id = $1" + std::string{sql.lockClause()}, {playerId});
    if (rows.empty()) return;
    if (stateFrom(rows.front().text(0)) == state) {
      outcome = StateChangeOutcome::Unchanged;
      return;
    }
    const std::string name{playerStateName(state)};
    sql.query("UPDATE players SET state = $2 WHERE id = $1", {playerId, name});
    sql.query(
        "INSERT INTO player_states (player_id, state, reason, created_ms) VALUES ($1, $2, $3, $4)",
        {playerId, name, reason, clock_.nowMs()});
    outcome = StateChangeOutcome::Changed;
  });
  return outcome;
}

std::optional<PlayerState> PlayerStates::stateOf(const std::string& playerId) {
  const auto rows = database_.runAlone("SELECT state FROM players WHERE id = $1", {playerId});
  if (rows.empty()) return std::nullopt;
  return stateFrom(rows.front().text(0));
}

std::vector<PlayerStateChange> PlayerStates::history(const std::string& playerId) {
  std::vector<PlayerStateChange> changes;
  for (const auto& row : database_.runAlone(
           "SELECT state, reason, created_ms FROM player_states WHERE player_id = $1 ORDER BY id",
           {playerId})) {
    changes.push_back({stateFrom(row.text(0)), row.text(1), row.integer(2)});
  }
  return changes;
}

std::unordered_set<std::string> PlayerStates::disabledPlayers() {
  std::unordered_set<std::string> ids;
  for (const auto& row : database_.runAlone("SELECT id FROM players WHERE state = 'disabled'")) {
    ids.insert(row.text(0));
  }
  return ids;
}

}  // namespace server
