// Closing SQLite connections and finalizing statements.
#include "platform/settings/sqlite_handle.h"

#include <sqlite3.h>

namespace platform {

void SqliteCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

}  // namespace platform
