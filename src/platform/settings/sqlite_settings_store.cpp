// The SQLite settings store: open with integrity check, load, and one committed upsert per write.
#include "platform/settings/sqlite_settings_store.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

#include "platform/core/log.h"
#include "platform/settings/storage_sync.h"

namespace platform {

namespace {

// Long enough to ride out another connection's commit, short enough not to stall start-up.
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value ANY NOT NULL CHECK (typeof(value) = 'text' OR (typeof(value) = 'integer'"
    " AND value BETWEEN -2147483648 AND 2147483647))"
    ") STRICT, WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

SettingsFileError failure(sqlite3* db, int code, const std::string& what) {
  const int primary = code & 0xff;
  const auto kind = primary == SQLITE_BUSY || primary == SQLITE_LOCKED
                        ? SettingsFileError::Kind::Busy
                        : SettingsFileError::Kind::Unusable;
  const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return SettingsFileError(kind, what + ": " + detail);
}

SqliteStatement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  SqliteStatement statement(raw);
  if (rc != SQLITE_OK) throw failure(db, rc, std::string("cannot prepare \"") + sql + "\"");
  return statement;
}

void execute(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw failure(db, rc, std::string("cannot run \"") + sql + "\"");
}

// Runs a pragma that answers one text row and returns that text.
std::string pragmaText(sqlite3* db, const char* sql) {
  SqliteStatement statement = prepare(db, sql);
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) throw failure(db, rc, std::string("cannot run \"") + sql + "\"");
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  return text ? text : "";
}

void setCheckpointOnClose(sqlite3* db, bool checkpoint) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return std::string(text ? text : "",
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& file) : file_(file) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  if (rc != SQLITE_OK) throw failure(raw, rc, "cannot open");
  sqlite3_extended_result_codes(db_.get(), 1);
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  // Until the file has proved good, closing must not checkpoint or delete its write-ahead log:
  // a file that is moved aside keeps its log with it.
  setCheckpointOnClose(db_.get(), false);

  // Reading the whole file first tells a corrupt file or a foreign one from a good store.
  if (const std::string verdict = pragmaText(db_.get(), "PRAGMA integrity_check");
      verdict != "ok") {
    throw SettingsFileError(SettingsFileError::Kind::Unusable,
                            "integrity check failed: " + verdict);
  }
  if (pragmaText(db_.get(), "PRAGMA journal_mode=WAL") != "wal") {
    Log::warning("Settings: {} cannot use a write-ahead log; using a rollback journal",
                 file_.string());
  }
  // With FULL the log is synced at every commit, so a write that returned survives a power loss
  // as well as a killed process.
  execute(db_.get(), "PRAGMA synchronous=FULL");
  execute(db_.get(), kCreateTable);
  loadValues();
  upsert_ = prepare(db_.get(), kUpsert);
  setCheckpointOnClose(db_.get(), true);
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (!flush()) {
    Log::warning("Settings: {} changed values could not be saved to {}", unsaved_.size(),
                 file_.string());
  }
}

void SqliteSettingsStore::loadValues() {
  SqliteStatement select = prepare(db_.get(), "SELECT key, value FROM settings");
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = columnText(select.get(), 0);
    switch (sqlite3_column_type(select.get(), 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(select.get(), 1);
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
          values_.put(key, static_cast<std::int32_t>(number));
          continue;
        }
        break;
      }
      case SQLITE_TEXT:
        values_.put(key, columnText(select.get(), 1));
        continue;
      default:
        break;
    }
    Log::warning("Settings: ignoring the stored value of \"{}\": not a 32-bit integer or text",
                 key);
  }
  if (rc != SQLITE_DONE) throw failure(db_.get(), rc, "cannot read the settings");
}

std::optional<std::int32_t> SqliteSettingsStore::getInt(std::string_view key) const {
  return values_.getInt(key);
}

std::optional<std::string> SqliteSettingsStore::getString(std::string_view key) const {
  return values_.getString(key);
}

bool SqliteSettingsStore::hasKey(std::string_view key) const {
  return values_.hasKey(key);
}

void SqliteSettingsStore::setInt(std::string_view key, std::int32_t value) {
  write(key, value);
}

void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
  write(key, std::string(value));
}

bool SqliteSettingsStore::flush() {
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    const SettingValue* value = values_.find(*it);
    if (value && persist(*it, *value)) {
      it = unsaved_.erase(it);
    } else {
      ++it;
    }
  }
  return unsaved_.empty();
}

void SqliteSettingsStore::write(std::string_view key, SettingValue value) {
  const SettingValue* old = values_.find(key);
  const bool alreadySaved = old && *old == value && !unsaved_.contains(key);
  if (alreadySaved) return;
  values_.put(key, std::move(value));
  // A failed write stays visible for this run and is tried again at the next flush.
  if (persist(key, *values_.find(key))) {
    if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
  } else {
    unsaved_.emplace(key);
  }
}

bool SqliteSettingsStore::persist(std::string_view key, const SettingValue& value) {
  sqlite3_stmt* statement = upsert_.get();
  // An empty view may have no data pointer, which SQLite would bind as NULL.
  const char* keyText = key.empty() ? "" : key.data();
  sqlite3_bind_text64(statement, 1, keyText, key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int64(statement, 2, *number);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) {
    storageChanged();
    return true;
  }
  Log::warning("Settings: could not save \"{}\" to {}: {}", key, file_.string(),
               sqlite3_errstr(rc));
  return false;
}

}  // namespace platform
