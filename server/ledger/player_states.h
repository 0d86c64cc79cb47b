// What operators allow a player: normal, limited (a smaller daily withdrawal cap), withdraw-lock
// (earns but cannot withdraw) or disabled (signs in to nothing); each change kept with its reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "server/ledger/server_clock.h"
#include "server/store/database.h"

namespace server {

enum class PlayerState { Normal, Limited, WithdrawLock, Disabled };

// The names operators type and the game reads: "normal", "limited", "withdraw-lock", "disabled".
std::string_view playerStateName(PlayerState state);
std::optional<PlayerState> playerStateNamed(std::string_view name);
// A stored name; one written by a later version reads as the strictest state this one knows.
PlayerState stateFrom(const std::string& name);
inline constexpr const char* kPlayerStateNames = "normal, limited, withdraw-lock, disabled";

struct PlayerStateChange {
  PlayerState state = PlayerState::Normal;
  std::string reason;
  std::int64_t createdMs = 0;
};

enum class StateChangeOutcome { Changed, Unchanged, NoAccount };

class PlayerStates {
 public:
  PlayerStates(Database& database, const ServerClock& clock) : database_(database), clock_(clock) {}

  // Sets the state and books the change in the history in one transaction; a player already in
  // `state` is left as it is.
  StateChangeOutcome set(const std::string& playerId, PlayerState state, const std::string& reason);
  // nullopt: no such player.
  std::optional<PlayerState> stateOf(const std::string& playerId);
  // Oldest first.
  std::vector<PlayerStateChange> history(const std::string& playerId);
  std::unordered_set<std::string> disabledPlayers();

 private:
  Database& database_;
  const ServerClock& clock_;
};

}  // namespace server
