// Wallet links on the players table and wallet-user records in wallet_users.
#include "server/ledger/wallet_links.h"

namespace server {

bool WalletLinks::link(const std::string& playerId, const WalletUser& user) {
  bool found = false;
  database_.transact([&](SqlSession& sql) {
    // A wallet user is linked to one player at a time: linking it moves it here. Its cap row is
    // locked first, as withdrawals lock it, so links and withdrawals of one wallet take turns.
    sql.query("INSERT INTO wallet_caps (wallet_user_id) VALUES ($1) ON CONFLICT DO NOTHING",
              {user.id});
    sql.query("SELECT wallet_user_id FROM wallet_caps WHERE wallet_user_id = $1" +
                  std::string{sql.lockClause()},
              {user.id});
    sql.query(
        "UPDATE players SET wallet_user_id = NULL, wallet_gamertag = NULL, wallet_email = NULL "
        "WHERE wallet_user_id = $2 AND id <> $1 AND EXISTS (SELECT 1 FROM players WHERE id = $1)",
        {playerId, user.id});
    found = !sql.query(
                    "UPDATE players SET wallet_user_id = $2, wallet_gamertag = $3, "
                    "wallet_email = $4 WHERE id = $1 RETURNING id",
                    {playerId, user.id, user.gamertag, user.email})
                 .empty();
  });
  return found;
}

bool WalletLinks::isLinked(const std::string& gamertag) {
  bool linked = false;
  database_.transact([&](SqlSession& sql) {
    linked =
        !sql.query("SELECT id FROM players WHERE wallet_gamertag = $1 LIMIT 1", {gamertag}).empty();
  });
  return linked;
}

bool WalletLinks::storeUserRecord(const std::string& playerId, const std::string& gamertag,
                                  const std::string& recordJson) {
  bool stored = false;
  database_.transact([&](SqlSession& sql) {
    if (sql.query("SELECT id FROM players WHERE id = $1 AND wallet_gamertag = $2",
                  {playerId, gamertag})
            .empty()) {
      return;
    }
    sql.query(
        "INSERT INTO wallet_users (gamertag, record, updated_ms) VALUES ($1, $2, $3) "
        "ON CONFLICT (gamertag) DO UPDATE SET record = excluded.record, "
        "updated_ms = excluded.updated_ms",
        {gamertag, recordJson, clock_.nowMs()});
    stored = true;
  });
  return stored;
}

}  // namespace server
