// SQLite behind the ledger. One writer thread runs every unit of work: the units waiting together
// share one transaction, each inside its own savepoint, and all are answered after the one commit.
// A unit that fails rolls back to its savepoint alone, so each unit still commits whole or not at
// all while a busy server pays for one synced commit per batch instead of one per request. Work
// that may wait rides with the next batch; checkpoints run on a thread of their own.
#include "server/store/sqlite_database.h"

#include <sqlite3.h>

#include <charconv>
#include <optional>
#include <unordered_map>
#include <utility>

namespace server {

namespace {

// Carries each caller's work from its own thread to the writer thread and brings the outcome back
// through a promise. enqueue puts a pointer to the work in one of two queues and blocks on the
// future; writerLoop takes a batch out under the mutex, and runBatch runs it on the connection
// with the mutex free. The mutex guards the queues, the riders' deadline and the stop flag. The
// connection needs no lock, because after the constructor has opened it the writer thread alone
// uses it. After a batch, the log size recorded by the commit hook goes to the checkpointer.
constexpr std::size_t kMaxBatch = 512;

// How long work that may ride with the next batch waits for one before it runs alone.
constexpr auto kRiderWait = std::chrono::milliseconds{20};

// A log this long is started over by the writer itself: under a load that never pauses, each
// checkpoint thread's pass ends behind the writer, so the log never empties by itself.
constexpr int kMaxWalPages = 10 * WalCheckpointer::kPassivePages;

// Run at every open, so each statement must be repeatable. CREATE TABLE IF NOT EXISTS leaves an
// existing table as it is: a column added here also needs an ALTER TABLE step in the constructor.
// The UPDATE has to come before the unique index on wallet_user_id, which could not be built over
// duplicates: if players with last logins 100 and 200 share a wallet, the one with 200 keeps it,
// and on a tie the greater id does. The insert into payout_controls keeps a stored pause across
// restarts.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY,
  custom_id TEXT NOT NULL UNIQUE,
  display_name TEXT,
  display_name_key TEXT UNIQUE,
  created_ms INTEGER NOT NULL,
  last_login_ms INTEGER NOT NULL,
  balance INTEGER NOT NULL DEFAULT 0,
  redeemed_day INTEGER NOT NULL DEFAULT 0,
  redeemed INTEGER NOT NULL DEFAULT 0,
  credit_day INTEGER NOT NULL DEFAULT 0,
  credited INTEGER NOT NULL DEFAULT 0,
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
  redeemed_day INTEGER NOT NULL DEFAULT 0,
  redeemed INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS statistics (
  player_id TEXT NOT NULL REFERENCES players (id),
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY (player_id, name)
);
CREATE INDEX IF NOT EXISTS statistics_rank ON statistics (name, value DESC, player_id);
CREATE TABLE IF NOT EXISTS ledger (
  id INTEGER PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  kind TEXT NOT NULL,
  amount INTEGER NOT NULL,
  balance_after INTEGER NOT NULL,
  payout_id INTEGER,
  reason TEXT NOT NULL,
  created_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ledger_player ON ledger (player_id, id);
CREATE TRIGGER IF NOT EXISTS ledger_no_update BEFORE UPDATE ON ledger
  BEGIN SELECT RAISE(ABORT, 'the ledger is append-only'); END;
CREATE TRIGGER IF NOT EXISTS ledger_no_delete BEFORE DELETE ON ledger
  BEGIN SELECT RAISE(ABORT, 'the ledger is append-only'); END;
CREATE TABLE IF NOT EXISTS payouts (
  id INTEGER PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  amount INTEGER NOT NULL,
  gamertag TEXT NOT NULL,
  wallet_user_id TEXT,
  day INTEGER NOT NULL,
  status TEXT NOT NULL,
  transaction_id TEXT,
  note TEXT NOT NULL DEFAULT '',
  created_ms INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS payouts_status ON payouts (status, id);
CREATE TABLE IF NOT EXISTS wheel_spins (
  player_id TEXT PRIMARY KEY REFERENCES players (id),
  spin_day INTEGER NOT NULL,
  spins INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS payout_budget (
  day INTEGER PRIMARY KEY,
  spent INTEGER NOT NULL DEFAULT 0
);
-- One row: whether an operator paused all payouts.
CREATE TABLE IF NOT EXISTS payout_controls (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  paused INTEGER NOT NULL DEFAULT 0,
  updated_ms INTEGER NOT NULL DEFAULT 0
);
INSERT INTO payout_controls (id) VALUES (1) ON CONFLICT DO NOTHING;
-- Run tickets: a level run started by a player, used up by the credit of its verified win.
CREATE TABLE IF NOT EXISTS run_tickets (
  id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  level INTEGER NOT NULL,
  issued_ms INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS run_tickets_player ON run_tickets (player_id, used);
CREATE INDEX IF NOT EXISTS run_tickets_issued ON run_tickets (issued_ms);
-- Level wins waiting for, under or done with the replay of their record (status waiting,
-- claimed, credited or refused). A claimed row names its worker's claim and the time after
-- which another worker takes it again; answer is the new balance or the refusal's reason.
CREATE TABLE IF NOT EXISTS run_queue (
  id INTEGER PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  amount INTEGER NOT NULL,
  build TEXT NOT NULL,
  ticket TEXT,
  record TEXT NOT NULL,
  status TEXT NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0,
  claim TEXT,
  claimed_until_ms INTEGER NOT NULL DEFAULT 0,
  answer TEXT NOT NULL DEFAULT '',
  refusal TEXT NOT NULL DEFAULT '',
  created_ms INTEGER NOT NULL,
  finished_ms INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS run_queue_status ON run_queue (status, id);
CREATE INDEX IF NOT EXISTS run_queue_player ON run_queue (player_id, status);
-- Every credited run once: its id is the key.
CREATE TABLE IF NOT EXISTS credited_runs (
  run_id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  queue_id INTEGER NOT NULL,
  credited_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS wallet_users (
  gamertag TEXT PRIMARY KEY,
  record TEXT NOT NULL,
  updated_ms INTEGER NOT NULL
);
)sql";

// What operators allow a player (normal, limited, withdraw-lock, disabled), with its history;
// run once the players table has its state column.
constexpr const char* kPlayerStateSchema = R"sql(
CREATE INDEX IF NOT EXISTS players_disabled ON players (id) WHERE state = 'disabled';
CREATE TABLE IF NOT EXISTS player_states (
  id INTEGER PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players (id),
  state TEXT NOT NULL,
  reason TEXT NOT NULL,
  created_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS player_states_player ON player_states (player_id, id);
CREATE TRIGGER IF NOT EXISTS player_states_no_update BEFORE UPDATE ON player_states
  BEGIN SELECT RAISE(ABORT, 'the player state history is append-only'); END;
CREATE TRIGGER IF NOT EXISTS player_states_no_delete BEFORE DELETE ON player_states
  BEGIN SELECT RAISE(ABORT, 'the player state history is append-only'); END;
)sql";

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Reads the connection's message first, before another call on it can replace the text. The low
// byte of an extended result code is its primary code, so 2067 (a unique constraint, 19 + 8 * 256)
// masks to 19, SQLITE_CONSTRAINT, and callers can tell a refused row from a failing database.
[[noreturn]] void fail(sqlite3* db, int code, std::string_view what) {
  std::string message = std::string{what} + ": " + sqlite3_errmsg(db);
  if ((code & 0xff) == SQLITE_CONSTRAINT) throw ConstraintViolation(message);
  throw DatabaseError(message);
}

}  // namespace

// One connection with its prepared statements; used by the writer thread only.
class SqliteConnection : public SqlSession {
 public:
  explicit SqliteConnection(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands out a connection even when opening fails. Owning it before the check
    // closes it when fail throws, after fail has read its message.
    db_.reset(raw);
    if (opened != SQLITE_OK) fail(raw, opened, "cannot open " + file.string());
    // Waits up to ten seconds for a lock held by another connection, such as the checkpointer's,
    // before a statement fails as busy.
    sqlite3_busy_timeout(db_.get(), 10000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    // In place of the checkpoint SQLite runs after a commit: the log's size is handed on to a
    // checkpoint thread instead.
    sqlite3_wal_hook(db_.get(), &SqliteConnection::logged, this);
    exec("PRAGMA foreign_keys=ON");
    exec(kSchema);
    // Payouts booked before they named the wallet user.
    if (!hasColumn("payouts", "wallet_user_id")) {
      exec("ALTER TABLE payouts ADD COLUMN wallet_user_id TEXT");
    }
    // kSchema creates players without this column, so new databases get it here too. NOT NULL on
    // an added column needs a default, which also fills the existing rows. It must exist before
    // kPlayerStateSchema, whose partial index names it.
    if (!hasColumn("players", "state")) {
      exec("ALTER TABLE players ADD COLUMN state TEXT NOT NULL DEFAULT 'normal'");
    }
    exec(kPlayerStateSchema);
  }

  // The table name becomes part of the SQL text, so pass a literal without quotes in it; the
  // column name is bound and must match the stored spelling exactly.
  bool hasColumn(const char* table, const char* column) {
    sqlite3_stmt* raw = nullptr;
    const std::string sql =
        std::string{"SELECT 1 FROM pragma_table_info('"} + table + "') WHERE name = ?";
    if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
      fail(db_.get(), SQLITE_ERROR, "reading the table's columns");
    }
    const std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement{raw};
    sqlite3_bind_text(raw, 1, column, -1, SQLITE_STATIC);
    return sqlite3_step(raw) == SQLITE_ROW;
  }

  // Runs every statement in the text, as the schemas need; query compiles only the first. Outside
  // a transaction, the statements before a failing one stay in effect.
  void exec(const char* sql) {
    const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) fail(db_.get(), result, sql);
  }

  // A statement without parameters or rows, prepared once: the transaction steps of every unit.
  void step(std::string_view sql) { query(sql, {}); }

  // SQLite leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK, and also when
  // an error makes it roll back by itself, which is how runBatch notices that case.
  bool inTransaction() const { return sqlite3_get_autocommit(db_.get()) == 0; }

  // Ignores the result, because ROLLBACK fails when no transaction is open, and that is the state
  // wanted here. It is called from catch blocks, so it must not throw as step does.
  void rollbackQuietly() { sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr); }

  // The pages in the log after the commits since the last call; nothing when none wrote.
  std::optional<int> takeWalPages() { return std::exchange(walPages_, std::nullopt); }

  // Copies the whole log into the database file and has the next commit start it over; busy,
  // and so left for a later call, while the checkpoint thread is at work.
  void restartWal() {
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  }

  // Returns all rows in memory, so no caller holds a statement open. A cached statement must be
  // reset before it can be bound again, and clearing its bindings keeps an earlier call's values
  // out of this one.
  SqlRows query(std::string_view sql, const std::vector<SqlValue>& params) override {
    Prepared& prepared = prepare(sql);
    sqlite3_stmt* statement = prepared.statement.get();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // SQLite numbers named parameters by first appearance, not by their digits. For "a = $2 AND b
    // = $1" paramNumbers is {2, 1}, so index 1 gets params[1] and index 2 gets params[0]. A
    // repeated $2 shares one index and is bound once.
    for (std::size_t i = 0; i < prepared.paramNumbers.size(); ++i) {
      const std::size_t number = prepared.paramNumbers[i];
      // Zero marks a parameter not written as $N, such as a bare question mark. Surplus values in
      // params are ignored.
      if (number == 0 || number > params.size()) {
        throw DatabaseError("statement parameter without a value: " + std::string{sql});
      }
      bind(statement, static_cast<int>(i + 1), params[number - 1]);
    }
    SqlRows rows;
    const int columns = sqlite3_column_count(statement);
    for (;;) {
      const int step = sqlite3_step(statement);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) {
        // The reset makes the cached statement usable again; SQLite reports the failed step's
        // error once more from it, so fail still finds the right message.
        sqlite3_reset(statement);
        fail(db_.get(), step, sql);
      }
      std::vector<SqlValue> values;
      values.reserve(static_cast<std::size_t>(columns));
      for (int c = 0; c < columns; ++c) values.push_back(column(statement, c));
      rows.emplace_back(std::move(values));
    }
    sqlite3_reset(statement);
    return rows;
  }

  // The lock clauses are empty because SQLite has no row locks, and units need none: they run one
  // after another, under the write lock that BEGIN IMMEDIATE takes for the whole database.
  std::string_view lockClause() const override { return ""; }
  std::string_view shareLockClause() const override { return ""; }
  std::string_view skipLockedClause() const override { return ""; }

 private:
  struct Prepared {
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement;
    // For each SQLite parameter index (from 1), the $N it stands for.
    std::vector<std::size_t> paramNumbers;
  };

  // Compiles a text once and keeps it until the connection closes. Put changing values in params,
  // not in the SQL, or the cache grows with every new text. The returned reference stays valid
  // when later entries make the map rehash.
  Prepared& prepare(std::string_view sql) {
    auto found = statements_.find(std::string{sql});
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (result != SQLITE_OK) fail(db_.get(), result, sql);
    Prepared prepared{std::unique_ptr<sqlite3_stmt, StatementFinalizer>{raw}, {}};
    const int count = sqlite3_bind_parameter_count(raw);
    for (int i = 1; i <= count; ++i) {
      const char* name = sqlite3_bind_parameter_name(raw, i);
      std::size_t number = 0;
      if (name != nullptr && name[0] == '$') {
        const std::string_view digits{name + 1};
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
      }
      prepared.paramNumbers.push_back(number);
    }
    return statements_.emplace(std::string{sql}, std::move(prepared)).first->second;
  }

  // SQLITE_TRANSIENT makes SQLite copy the text, since the cached statement keeps its bindings
  // after query returns and the caller's values may be gone.
  static void bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                        SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(statement, index);
    }
  }

  // SqlValue has no floating-point or blob form, so both come back as strings.
  static SqlValue column(sqlite3_stmt* statement, int c) {
    switch (sqlite3_column_type(statement, c)) {
      case SQLITE_NULL:
        return nullptr;
      case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(statement, c));
      default: {
        // The text must be fetched before its length: the call may convert the value, and
        // sqlite3_column_bytes then counts the converted form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        return std::string{text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))};
      }
    }
  }

  // SQLite calls this on the committing thread after a commit that wrote to the log. The count is
  // the log's total, so a later commit may overwrite it without loss. Any result but SQLITE_OK
  // would come back as an error from the statement that committed.
  static int logged(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqliteConnection*>(self)->walPages_ = pages;
    return SQLITE_OK;
  }

  // Declared before statements_ so that it is destroyed after them: the statements are finalized
  // first, then the connection closes.
  std::unique_ptr<sqlite3, ConnectionCloser> db_;
  std::unordered_map<std::string, Prepared> statements_;
  std::optional<int> walPages_;
};

// The order matters. The connection creates the file and switches it to WAL; the checkpointer
// opens the file without the right to create it; the writer thread uses both, so it starts last.
SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  connection_ = std::make_unique<SqliteConnection>(file);
  checkpointer_ = std::make_unique<WalCheckpointer>(file);
  writer_ = std::thread([this] { writerLoop(); });
}

// Refuses new work but finishes what is queued: writerLoop returns only when both queues are
// empty. The join comes before the members are destroyed, as the thread uses them until it ends.
SqliteDatabase::~SqliteDatabase() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
}

void SqliteDatabase::transact(const std::function<void(SqlSession&)>& work) {
  enqueue(work, false);
}

void SqliteDatabase::transactWithNextWrite(const std::function<void(SqlSession&)>& work) {
  enqueue(work, true);
}

// Blocks until the unit's transaction has committed, or throws what made it fail. The work runs on
// the writer thread, so it must not call transact or transactWithNextWrite on this database: the
// writer would wait for itself.
void SqliteDatabase::enqueue(const std::function<void(SqlSession&)>& work, bool rides) {
  std::future<void> done;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) throw DatabaseError("the database is closing");
    auto& queue = rides ? riders_ : queue_;
    // Only the first rider sets the deadline; later ones join it without moving it, so a steady
    // trickle cannot put the batch off.
    if (rides && riders_.empty()) ridersDue_ = std::chrono::steady_clock::now() + kRiderWait;
    // A pointer is enough, because the caller stays in done.get() below, and keeps its function
    // alive, until the writer has answered.
    queue.push_back(Job{&work, {}});
    // Taken under the lock, since the writer may move the job out of the queue as soon as the lock
    // is free.
    done = queue.back().done.get_future();
  }
  wake_.notify_one();
  done.get();
}

void SqliteDatabase::writerLoop() {
  for (;;) {
    std::deque<Job> batch;
    {
      std::unique_lock lock(mutex_);
      const auto due = [this] { return stopping_ || !queue_.empty(); };
      // Riders alone do not end the wait before their deadline. A wake-up for a new rider, or for
      // no reason, checks again and waits on; only ordinary work, the deadline or stopping goes
      // further.
      while (!due()) {
        if (riders_.empty()) {
          wake_.wait(lock);
        } else if (wake_.wait_until(lock, ridersDue_) == std::cv_status::timeout) {
          break;
        }
      }
      // Both queues can be empty here only when stopping, so this is the thread's one way out.
      if (queue_.empty() && riders_.empty()) return;
      batch = std::exchange(riders_, {});
      const auto riders = batch.size();
      // The limit applies to ordinary jobs; all riders come along on top. With 3 riders and 600
      // queued jobs the batch holds 515, and the other 88 start the next one without a wait.
      while (!queue_.empty() && batch.size() < riders + kMaxBatch) {
        batch.push_back(std::move(queue_.front()));
        queue_.pop_front();
      }
    }
    // Runs with the mutex released, so callers can queue work during the commit; those jobs form
    // the next batch.
    runBatch(batch);
    if (const auto pages = connection_->takeWalPages()) {
      // After a restart the next commit reports a small count, which the checkpointer takes as a
      // log started over.
      if (*pages >= kMaxWalPages) connection_->restartWal();
      checkpointer_->written(*pages);
    }
  }
}

// Gives each job its own outcome. A job joins pending only once its savepoint is released, so
// failPending never answers one that already got its own error; a promise can be set only once.
// The pointers stay valid because the batch does not change size here.
void SqliteDatabase::runBatch(std::deque<Job>& batch) {
  // Units run in the open transaction, answered when it commits.
  std::vector<Job*> pending;
  auto failPending = [&pending](const std::exception_ptr& error) {
    for (Job* job : pending) job->done.set_exception(error);
    pending.clear();
  };
  auto rolledBack = [] {
    return std::make_exception_ptr(DatabaseError("transaction rolled back"));
  };

  for (Job& job : batch) {
    try {
      // Opens the transaction for the first unit, and again if a failure ended it midway, so later
      // units still run. IMMEDIATE takes the write lock at once, so a unit does not fail halfway
      // when its first write asks for it.
      if (!connection_->inTransaction()) connection_->step("BEGIN IMMEDIATE");
      connection_->step("SAVEPOINT unit");
    } catch (...) {
      job.done.set_exception(std::current_exception());
      continue;
    }
    try {
      (*job.work)(*connection_);
      connection_->step("RELEASE unit");
      pending.push_back(&job);
    } catch (...) {
      job.done.set_exception(std::current_exception());
      // SQLite ends the whole transaction itself on some errors (a full disk, an I/O error): the
      // units before this one are gone too.
      if (!connection_->inTransaction()) {
        failPending(rolledBack());
        continue;
      }
      try {
        // ROLLBACK TO undoes the unit but leaves its savepoint open; the RELEASE after it removes
        // it, so the next unit does not nest inside.
        connection_->step("ROLLBACK TO unit");
        connection_->step("RELEASE unit");
      } catch (...) {
        connection_->rollbackQuietly();
        failPending(rolledBack());
      }
    }
  }
  // The last unit's failure may have ended the transaction, and COMMIT without one is an error.
  if (!connection_->inTransaction()) return;
  try {
    connection_->step("COMMIT");
  } catch (...) {
    // Closes a transaction that the failed COMMIT may have left open, so the next batch can begin
    // its own.
    connection_->rollbackQuietly();
    failPending(std::current_exception());
    return;
  }
  // Success is reported only after the commit, so no caller goes on with a change that could still
  // be rolled back.
  for (Job* job : pending) job->done.set_value();
}

}  // namespace server
