// PostgreSQL behind the ledger, through libpqxx: pooled connections with prepared statements.
#include "server/store/postgres_database.h"

#include <poll.h>

#include <pqxx/pqxx>

#include <unordered_map>

namespace server {

namespace {

// Several server processes may start at once on one database: the advisory lock makes the
// schema step run in one of them at a time.
constexpr const char* kSchema = R"sql(
SELECT pg_advisory_xact_lock(7305501);
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY,
  custom_id TEXT NOT NULL UNIQUE,
  display_name TEXT,
  display_name_key TEXT UNIQUE,
  created_ms BIGINT NOT NULL,
  last_login_ms BIGINT NOT NULL,
  balance BIGINT NOT NULL DEFAULT 0,
  redeemed_day BIGINT NOT NULL DEFAULT 0,
  redeemed BIGINT NOT NULL DEFAULT 0,
  credit_day BIGINT NOT NULL DEFAULT 0,
  credited BIGINT NOT NULL DEFAULT 0,
  wallet_user_id TEXT,
  wallet_gamertag TEXT,
  wallet_email TEXT
);
CREATE INDEX IF NOT EXISTS players_wallet_gamertag ON players (wallet_gamertag);
-- A wallet links to one player: where older data links it to several, the player who signed in
-- last keeps it; the others keep their sats and link again to withdraw.
UPDATE players SET wallet_user_id = NULL, wallet_gamertag = NULL, wallet_email = NULL
  WHERE wallet_user_id IS NOT NULL AND id <> (
    SELECT p.id FROM players p WHERE p.wallet_user_id = players.wallet_user_id
    ORDER BY p.last_login_ms DESC, p.id DESC LIMIT 1);
CREATE UNIQUE INDEX IF NOT EXISTS players_wallet_user ON players (wallet_user_id);
CREATE TABLE IF NOT EXISTS wallet_caps (
  wallet_user_id TEXT PRIMARY KEY,
  redeemed_day BIGINT NOT NULL DEFAULT 0,
  redeemed BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS statistics (
  player_id TEXT NOT NULL REFERENCES players (id),
  name TEXT NOT NULL,
  value BIGINT NOT NULL,
  PRIMARY KEY (player_id, name)
);
CREATE INDEX IF NOT EXISTS statistics_rank ON statistics (name, value DESC, player_id);
CREATE TABLE IF NOT EXISTS ledger (
  id BIGSERIAL PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  kind TEXT NOT NULL,
  amount BIGINT NOT NULL,
  balance_after BIGINT NOT NULL,
  payout_id BIGINT,
  reason TEXT NOT NULL,
  created_ms BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS ledger_player ON ledger (player_id, id);
CREATE OR REPLACE FUNCTION ledger_append_only() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN RAISE EXCEPTION 'the ledger is append-only'; END $$;
DROP TRIGGER IF EXISTS ledger_append_only ON ledger;
CREATE TRIGGER ledger_append_only BEFORE UPDATE OR DELETE ON ledger
  FOR EACH ROW EXECUTE FUNCTION ledger_append_only();
CREATE TABLE IF NOT EXISTS payouts (
  id BIGSERIAL PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  amount BIGINT NOT NULL,
  gamertag TEXT NOT NULL,
  wallet_user_id TEXT,
  day BIGINT NOT NULL,
  status TEXT NOT NULL,
  transaction_id TEXT,
  note TEXT NOT NULL DEFAULT '',
  created_ms BIGINT NOT NULL,
  updated_ms BIGINT NOT NULL
);
-- Payouts booked before they named the wallet user.
ALTER TABLE payouts ADD COLUMN IF NOT EXISTS wallet_user_id TEXT;
CREATE INDEX IF NOT EXISTS payouts_status ON payouts (status, id);
CREATE TABLE IF NOT EXISTS wheel_spins (
  player_id TEXT PRIMARY KEY REFERENCES players (id),
  spin_day BIGINT NOT NULL,
  spins BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS payout_budget (
  day BIGINT PRIMARY KEY,
  spent BIGINT NOT NULL DEFAULT 0
);
-- One row: whether an operator paused all payouts.
CREATE TABLE IF NOT EXISTS payout_controls (
  id BIGINT PRIMARY KEY CHECK (id = 1),
  paused BIGINT NOT NULL DEFAULT 0,
  updated_ms BIGINT NOT NULL DEFAULT 0
);
INSERT INTO payout_controls (id) VALUES (1) ON CONFLICT DO NOTHING;
-- Run tickets: a level run started by a player, used up by the credit of its verified win.
CREATE TABLE IF NOT EXISTS run_tickets (
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  level BIGINT NOT NULL,
  issued_ms BIGINT NOT NULL,
  used BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS run_tickets_player ON run_tickets (player_id, used);
CREATE INDEX IF NOT EXISTS run_tickets_issued ON run_tickets (issued_ms);
-- Level wins waiting for, under or done with the replay of their record (status waiting,
-- claimed, credited or refused). A claimed row names its worker's claim and the time after
-- which another worker takes it again; answer is the new balance or the refusal's reason.
CREATE TABLE IF NOT EXISTS run_queue (
  id BIGSERIAL PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  amount BIGINT NOT NULL,
  build TEXT NOT NULL,
  ticket TEXT,
  record TEXT NOT NULL,
  status TEXT NOT NULL,
  attempts BIGINT NOT NULL DEFAULT 0,
  claim TEXT,
  claimed_until_ms BIGINT NOT NULL DEFAULT 0,
  answer TEXT NOT NULL DEFAULT '',
  refusal TEXT NOT NULL DEFAULT '',
  created_ms BIGINT NOT NULL,
  finished_ms BIGINT NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS run_queue_status ON run_queue (status, id);
CREATE INDEX IF NOT EXISTS run_queue_player ON run_queue (player_id, status);
-- Every credited run once: its id is the key.
CREATE TABLE IF NOT EXISTS credited_runs (
  run_id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  queue_id BIGINT NOT NULL,
  credited_ms BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS wallet_users (
  gamertag TEXT PRIMARY KEY,
  record TEXT NOT NULL,
  updated_ms BIGINT NOT NULL
);
-- What operators allow a player (normal, limited, withdraw-lock, disabled), with its history.
ALTER TABLE players ADD COLUMN IF NOT EXISTS state TEXT NOT NULL DEFAULT 'normal';
CREATE INDEX IF NOT EXISTS players_disabled ON players (id) WHERE state = 'disabled';
CREATE TABLE IF NOT EXISTS player_states (
  id BIGSERIAL PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  state TEXT NOT NULL,
  reason TEXT NOT NULL,
  created_ms BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS player_states_player ON player_states (player_id, id);
DROP TRIGGER IF EXISTS player_states_append_only ON player_states;
CREATE TRIGGER player_states_append_only BEFORE UPDATE OR DELETE ON player_states
  FOR EACH ROW EXECUTE FUNCTION ledger_append_only();
)sql";

class PostgresSession : public SqlSession {
 public:
  // With `prepare` false, statements are planned anew for each run instead of prepared once.
  PostgresSession(pqxx::transaction_base& transaction,
                  std::unordered_map<std::string, std::string>& prepared,
                  pqxx::connection& connection, bool prepare)
      : transaction_(transaction),
        prepared_(prepared),
        connection_(connection),
        prepare_(prepare) {}

  SqlRows query(std::string_view sql, const std::vector<SqlValue>& params) override {
    std::vector<std::string> texts(params.size());
    std::vector<const char*> pointers(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
        texts[i] = std::to_string(*number);
        pointers[i] = texts[i].c_str();
      } else if (const auto* text = std::get_if<std::string>(&params[i])) {
        pointers[i] = text->c_str();
      }
    }
    const auto values = pqxx::prepare::make_dynamic_params(pointers);
    const pqxx::result result = prepare_ ? transaction_.exec_prepared(statementName(sql), values)
                                         : transaction_.exec_params(std::string{sql}, values);
    SqlRows rows;
    rows.reserve(result.size());
    for (const auto& row : result) {
      std::vector<SqlValue> values;
      values.reserve(row.size());
      for (const auto& field : row) {
        if (field.is_null()) {
          values.emplace_back(nullptr);
        } else {
          values.emplace_back(std::string{field.c_str(), field.size()});
        }
      }
      rows.emplace_back(std::move(values));
    }
    return rows;
  }

  std::string_view lockClause() const override { return " FOR UPDATE"; }
  std::string_view shareLockClause() const override { return " FOR SHARE"; }
  std::string_view skipLockedClause() const override { return " FOR UPDATE SKIP LOCKED"; }

 private:
  const std::string& statementName(std::string_view sql) {
    const std::string key{sql};
    auto found = prepared_.find(key);
    if (found != prepared_.end()) return found->second;
    std::string name = "s" + std::to_string(prepared_.size());
    connection_.prepare(name, key);
    return prepared_.emplace(key, std::move(name)).first->second;
  }

  pqxx::transaction_base& transaction_;
  std::unordered_map<std::string, std::string>& prepared_;
  pqxx::connection& connection_;
  bool prepare_;
};

}  // namespace

class PostgresConnection {
 public:
  explicit PostgresConnection(const std::string& address) : connection(address) {}
  pqxx::connection connection;
  std::unordered_map<std::string, std::string> prepared;
};

PostgresDatabase::PostgresDatabase(std::string address, int connections)
    : address_(std::move(address)), unopened_(connections < 1 ? 1 : connections) {
  try {
    auto first = std::make_unique<PostgresConnection>(address_);
    --unopened_;
    pqxx::work schema{first->connection};
    schema.exec(kSchema);
    schema.commit();
    idle_.push_back(std::move(first));
  } catch (const pqxx::failure& error) {
    throw DatabaseError(std::string{"cannot open the PostgreSQL database: "} + error.what());
  }
}

PostgresDatabase::~PostgresDatabase() = default;

std::unique_ptr<PostgresConnection> PostgresDatabase::open() {
  try {
    return std::make_unique<PostgresConnection>(address_);
  } catch (const pqxx::failure& error) {
    release(nullptr);
    throw DatabaseError(std::string{"cannot reach PostgreSQL: "} + error.what());
  }
}

namespace {

// A connection that PostgreSQL ended while it sat idle (a restart, an administrator's
// pg_terminate_backend) has its farewell and end of stream waiting to be read. An idle
// connection that is kept has nothing to read (no LISTEN is issued), so one poll tells them apart.
bool stillOpen(const pqxx::connection& connection) {
  pollfd watch{connection.sock(), POLLIN, 0};
  return ::poll(&watch, 1, 0) == 0;
}

}  // namespace

std::unique_ptr<PostgresConnection> PostgresDatabase::acquire() {
  std::unique_lock lock(mutex_);
  if (waiters_.empty() && !idle_.empty()) {
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    lock.unlock();
    // Its slot stays taken: a dropped connection is replaced at once.
    return stillOpen(connection->connection) ? std::move(connection) : open();
  }
  if (waiters_.empty() && unopened_ > 0) {
    --unopened_;
    lock.unlock();
    return open();
  }
  Waiter waiter;
  waiters_.push_back(&waiter);
  waiter.woken.wait(lock, [&] { return waiter.handed || waiter.mayOpen; });
  if (waiter.handed) return std::move(waiter.handed);
  lock.unlock();
  return open();
}

// A broken or missing connection gives its slot back, to be opened anew.
void PostgresDatabase::release(std::unique_ptr<PostgresConnection> connection) {
  std::lock_guard lock(mutex_);
  const bool usable = connection && connection->connection.is_open();
  if (!waiters_.empty()) {
    Waiter* waiter = waiters_.front();
    waiters_.pop_front();
    if (usable) {
      waiter->handed = std::move(connection);
    } else {
      waiter->mayOpen = true;
    }
    waiter->woken.notify_one();
    return;
  }
  if (usable) {
    idle_.push_back(std::move(connection));
  } else {
    ++unopened_;
  }
}

template <class Transaction>
void PostgresDatabase::onConnection(const std::function<void(SqlSession&)>& work, bool prepare) {
  auto connection = acquire();
  try {
    Transaction transaction{connection->connection};
    PostgresSession session{transaction, connection->prepared, connection->connection, prepare};
    work(session);
    transaction.commit();
  } catch (const pqxx::integrity_constraint_violation& error) {
    release(std::move(connection));
    throw ConstraintViolation(error.what());
  } catch (const pqxx::broken_connection& error) {
    release(nullptr);
    throw OutcomeUnknown(std::string{"lost the PostgreSQL connection: "} + error.what());
  } catch (const pqxx::in_doubt_error& error) {
    release(nullptr);
    throw OutcomeUnknown(std::string{"commit outcome unknown: "} + error.what());
  } catch (const pqxx::failure& error) {
    release(std::move(connection));
    throw DatabaseError(error.what());
  } catch (...) {
    release(std::move(connection));
    throw;
  }
  release(std::move(connection));
}

void PostgresDatabase::transact(const std::function<void(SqlSession&)>& work) {
  onConnection<pqxx::work>(work);
}

// Outside a transaction block PostgreSQL commits each statement on its own.
SqlRows PostgresDatabase::runAlone(std::string_view sql, const std::vector<SqlValue>& params) {
  SqlRows rows;
  onConnection<pqxx::nontransaction>(
      [&](SqlSession& session) { rows = session.query(sql, params); });
  return rows;
}

// An unnamed statement: PostgreSQL plans it for the parameters and table sizes of this run.
SqlRows PostgresDatabase::runAloneFreshlyPlanned(std::string_view sql,
                                                 const std::vector<SqlValue>& params) {
  SqlRows rows;
  onConnection<pqxx::nontransaction>(
      [&](SqlSession& session) { rows = session.query(sql, params); }, false);
  return rows;
}

}  // namespace server
