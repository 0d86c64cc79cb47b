// Owning handles for an SQLite connection and a prepared statement.
#pragma once

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};

using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace platform
