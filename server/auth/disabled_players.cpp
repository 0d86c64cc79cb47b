// The disabled players, refreshed by whichever request finds them due.
#include "server/auth/disabled_players.h"

#include "platform/core/log.h"

namespace server {

DisabledPlayers::DisabledPlayers(PlayerStates& states, std::chrono::milliseconds refreshInterval)
    : states_(states),
      interval_(refreshInterval),
      ids_(std::make_shared<const Ids>(states.disabledPlayers())),
      nextRefresh_(Steady::now() + refreshInterval) {}

bool DisabledPlayers::contains(const std::string& playerId) {
  refreshIfDue();
  std::shared_ptr<const Ids> ids;
  {
    std::lock_guard lock(mutex_);
    ids = ids_;
  }
  return ids->contains(playerId);
}

void DisabledPlayers::note(const std::string& playerId, bool disabled) {
  std::lock_guard lock(mutex_);
  if (ids_->contains(playerId) == disabled) return;
  auto ids = std::make_shared<Ids>(*ids_);
  if (disabled) {
    ids->insert(playerId);
  } else {
    ids->erase(playerId);
  }
  ids_ = std::move(ids);
}

void DisabledPlayers::refreshIfDue() {
  {
    std::lock_guard lock(mutex_);
    if (Steady::now() < nextRefresh_) return;
  }
  std::unique_lock refreshing(refreshing_, std::try_to_lock);
  if (!refreshing.owns_lock()) return;
  {
    std::lock_guard lock(mutex_);
    if (Steady::now() < nextRefresh_) return;
    nextRefresh_ = Steady::now() + interval_;
  }
  try {
    auto ids = std::make_shared<const Ids>(states_.disabledPlayers());
    std::lock_guard lock(mutex_);
    ids_ = std::move(ids);
  } catch (const std::exception& error) {
    Log::warning("reading the disabled players failed; the last list stays: {}", error.what());
  }
}

}  // namespace server
