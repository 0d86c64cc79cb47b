// Player accounts: sign-in by custom id, account info and title display names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/ledger/player_states.h"
#include "server/ledger/server_clock.h"
#include "server/store/database.h"

namespace server {

struct PlayerAccount {
  std::string playerId;
  std::string customId;
  std::optional<std::string> displayName;
  std::int64_t createdMs = 0;
  std::int64_t lastLoginMs = 0;
  PlayerState state = PlayerState::Normal;
};

struct SignIn {
  PlayerAccount account;
  bool newlyCreated = false;
  std::int64_t balance = 0;
  std::int64_t redeemedToday = 0;
};

enum class DisplayNameOutcome { Set, Taken, NoAccount };

class PlayerAccounts {
 public:
  PlayerAccounts(Database& database, const ServerClock& clock)
      : database_(database), clock_(clock) {}

  // nullopt: no account and `createAccount` false. A disabled player's last login stays.
  std::optional<SignIn> signIn(const std::string& customId, bool createAccount);
  std::optional<PlayerAccount> find(const std::string& playerId);
  // `name` is already checked for length and characters.
  // Sets the name; `key` is what uniqueness compares.
  DisplayNameOutcome setDisplayName(const std::string& playerId, const std::string& name,
                                    const std::string& key);
  std::vector<PlayerAccount> list(std::int64_t limit, std::int64_t offset);

 private:
  Database& database_;
  const ServerClock& clock_;
};

}  // namespace server
