// What every database does the same way.
#include "server/store/database.h"

namespace server {

SqlRows Database::runAlone(std::string_view sql, const std::vector<SqlValue>& params) {
  SqlRows rows;
  transact([&](SqlSession& session) { rows = session.query(sql, params); });
  return rows;
}

}  // namespace server
