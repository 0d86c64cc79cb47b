// The database behind the ledger: SQLite or PostgreSQL, one transaction per unit of work.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/store/sql_value.h"

namespace server {

// One open transaction. Statements use $1, $2... placeholders on every database.
class SqlSession {
 public:
  virtual ~SqlSession() = default;
  virtual SqlRows query(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
  // Appended to a SELECT that reads a row the transaction will change: row locks where the
  // database has them (SQLite locks the whole database for a write transaction instead).
  virtual std::string_view lockClause() const = 0;
  // Appended to a SELECT that reads a row no other transaction may change until this one ends.
  virtual std::string_view shareLockClause() const = 0;
  // Appended to a SELECT that picks one row of a work queue for this transaction: rows other
  // transactions hold are passed over instead of waited for.
  virtual std::string_view skipLockedClause() const = 0;
};

class Database {
 public:
  virtual ~Database() = default;
  // Runs `work` in one transaction and commits it before returning. If `work` throws, nothing of
  // it is kept and the exception reaches the caller; a failed commit throws DatabaseError.
  virtual void transact(const std::function<void(SqlSession&)>& work) = 0;
  // Runs `work` as transact does, but where one writer commits for many it may wait for the
  // next transaction others start, so as to cost no commit of its own: for work nobody waits on,
  // such as recording what was already answered. `work` runs once that transaction starts.
  virtual void transactWithNextWrite(const std::function<void(SqlSession&)>& work) {
    transact(work);
  }
  // Runs one statement as a transaction of its own: one round trip on a database reached over a
  // connection.
  virtual SqlRows runAlone(std::string_view sql, const std::vector<SqlValue>& params = {});
  // The same, planned for this run only: for a statement whose best plan depends on how many
  // rows it reads, where a plan kept from when a table was small would scan it whole once grown.
  virtual SqlRows runAloneFreshlyPlanned(std::string_view sql,
                                         const std::vector<SqlValue>& params = {}) {
    return runAlone(sql, params);
  }
  // Whether one statement can serve the requests of many callers: writes chained in WITH
  // clauses, a JSON parameter read as rows and UPDATE ... FROM. Where it cannot, each request
  // runs a transaction of its own, which the database may group into one commit itself.
  virtual bool batchesRequests() const { return false; }
  virtual std::string_view kind() const = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); throws std::invalid_argument for
// any other address and DatabaseError when the database cannot be opened.
std::unique_ptr<Database> openDatabase(const std::string& address, int connections);

}  // namespace server
