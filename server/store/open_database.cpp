// Picks the database from its address.
#include <stdexcept>

#include "server/store/database.h"
#include "server/store/postgres_database.h"
#include "server/store/sqlite_database.h"

namespace server {

// Picks the store by the address prefix and throws std::invalid_argument when none matches. The
// connection count reaches PostgreSQL only, since the SQLite store takes just a path.
std::unique_ptr<Database> openDatabase(const std::string& address, int connections) {
  if (address.starts_with("sqlite:")) {
    // Skips the seven characters of the prefix: sqlite:data/a.db leaves data/a.db.
    const std::string path = address.substr(7);
    if (path.empty()) throw std::invalid_argument("sqlite: needs a file path");
    return std::make_unique<SqliteDatabase>(path);
  }
  if (address.starts_with("postgresql://") || address.starts_with("postgres://")) {
    return std::make_unique<PostgresDatabase>(address, connections);
  }
  throw std::invalid_argument("database address must start with sqlite: or postgresql://");
}

}  // namespace server
