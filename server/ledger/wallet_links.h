// The wallet linked to each player, and the wallet-user records the game writes.
#pragma once

#include <string>

#include "server/ledger/server_clock.h"
#include "server/store/database.h"

namespace server {

struct WalletUser {
  std::string id;
  std::string gamertag;
  std::string email;
};

class WalletLinks {
 public:
  WalletLinks(Database& database, const ServerClock& clock) : database_(database), clock_(clock) {}

  // Moves the wallet user's link from any other player to this one; false when the player does
  // not exist.
  bool link(const std::string& playerId, const WalletUser& user);
  bool isLinked(const std::string& gamertag);
  // Stores the record under the gamertag if this player linked that wallet; false otherwise.
  bool storeUserRecord(const std::string& playerId, const std::string& gamertag,
                       const std::string& recordJson);

 private:
  Database& database_;
  const ServerClock& clock_;
};

}  // namespace server
