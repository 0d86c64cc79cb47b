// The players whose sessions are refused. Every server process reads the disabled players from
// the database at most once per refresh interval, so a player disabled by an operator loses the
// sessions it holds on every process within that interval; a sign-in, which reads the player's
// state itself, is refused at once.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

#include "server/ledger/player_states.h"

namespace server {

class DisabledPlayers {
 public:
  DisabledPlayers(PlayerStates& states, std::chrono::milliseconds refreshInterval);

  bool contains(const std::string& playerId);
  // What a sign-in read of the player's state, kept until the next refresh.
  void note(const std::string& playerId, bool disabled);

 private:
  using Ids = std::unordered_set<std::string>;
  using Steady = std::chrono::steady_clock;

  void refreshIfDue();

  PlayerStates& states_;
  const std::chrono::milliseconds interval_;
  std::mutex refreshing_;  // held by the one request that refreshes; the others go on
  std::mutex mutex_;       // guards the two below
  std::shared_ptr<const Ids> ids_;
  Steady::time_point nextRefresh_;
};

}  // namespace server
