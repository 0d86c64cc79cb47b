// Accounts in the players table; a new player id is 16 random hex digits, as PlayFab's are.
#include "server/ledger/player_accounts.h"

#include <algorithm>
#include <cctype>

#include "platform/core/crypto.h"

namespace server {

namespace {

constexpr const char* kAccountColumns =
    "id, custom_id, display_name, created_ms, last_login_ms, balance, redeemed_day, redeemed, "
    "state";

PlayerAccount accountFrom(const SqlRow& row) {
  return PlayerAccount{row.text(0),    row.text(1),    row.optionalText(2),
                       row.integer(3), row.integer(4), stateFrom(row.text(8))};
}

std::string newPlayerId() {
  std::string id = platform::secureRandomHex(8);
  std::transform(id.begin(), id.end(), id.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return id;
}

}  // namespace

std::optional<SignIn> PlayerAccounts::signIn(const std::string& customId, bool createAccount) {
  // Two first sign-ins of one device may race; the loser finds the winner's row on its retry.
  for (int attempt = 0;; ++attempt) {
    std::optional<SignIn> result;
    try {
      database_.transact([&](SqlSession& sql) {
        const auto now = clock_.nowMs();
        const auto rows =
            sql.query(std::string{"SELECT "} + kAccountColumns +
                          " FROM players WHERE custom_id = $1" + std::string{sql.lockClause()},
                      {customId});
        if (rows.empty()) {
          if (!createAccount) return;
          PlayerAccount account{newPlayerId(), customId, std::nullopt, now, now};
          sql.query(
              "INSERT INTO players (id, custom_id, created_ms, last_login_ms) "
              "VALUES ($1, $2, $3, $3)",
              {account.playerId, customId, now});
          result = SignIn{std::move(account), true, 0, 0};
          return;
        }
        const auto& row = rows.front();
        result = SignIn{accountFrom(row), false, row.integer(5), 0};
        if (result->account.state == PlayerState::Disabled) return;
        sql.query("UPDATE players SET last_login_ms = $2 WHERE id = $1", {row.text(0), now});
        result->redeemedToday = row.integer(6) == clock_.today() ? row.integer(7) : 0;
      });
      return result;
    } catch (const ConstraintViolation&) {
      if (attempt > 0) throw;
    }
  }
}

std::optional<PlayerAccount> PlayerAccounts::find(const std::string& playerId) {
  std::optional<PlayerAccount> account;
  database_.transact([&](SqlSession& sql) {
    const auto rows = sql.query(
        std::string{"SELECT "} + kAccountColumns + " FROM players WHERE id = $1", {playerId});
    if (!rows.empty()) account = accountFrom(rows.front());
  });
  return account;
}

DisplayNameOutcome PlayerAccounts::setDisplayName(const std::string& playerId,
                                                  const std::string& name, const std::string& key) {
  bool found = false;
  try {
    database_.transact([&](SqlSession& sql) {
      found = !sql.query(
                      "UPDATE players SET display_name = $2, display_name_key = $3 "
                      "WHERE id = $1 RETURNING id",
                      {playerId, name, key})
                   .empty();
    });
  } catch (const ConstraintViolation&) {
    return DisplayNameOutcome::Taken;
  }
  return found ? DisplayNameOutcome::Set : DisplayNameOutcome::NoAccount;
}

std::vector<PlayerAccount> PlayerAccounts::list(std::int64_t limit, std::int64_t offset) {
  std::vector<PlayerAccount> accounts;
  database_.transact([&](SqlSession& sql) {
    for (const auto& row : sql.query(std::string{"SELECT "} + kAccountColumns +
                                         " FROM players ORDER BY created_ms, id LIMIT $1 OFFSET $2",
                                     {limit, offset})) {
      accounts.push_back(accountFrom(row));
    }
  });
  return accounts;
}

}  // namespace server
