// The PostgreSQL database: a pool of libpqxx connections, one transaction per unit of work.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/database.h"

namespace server {

class PostgresConnection;

class PostgresDatabase : public Database {
 public:
  PostgresDatabase(std::string address, int connections);
  ~PostgresDatabase() override;

  void transact(const std::function<void(SqlSession&)>& work) override;
  SqlRows runAlone(std::string_view sql, const std::vector<SqlValue>& params) override;
  SqlRows runAloneFreshlyPlanned(std::string_view sql,
                                 const std::vector<SqlValue>& params) override;
  bool batchesRequests() const override { return true; }
  std::string_view kind() const override { return "postgresql"; }

 private:
  // A request waiting for a connection; released connections go to the longest waiter first.
  struct Waiter {
    std::condition_variable woken;
    std::unique_ptr<PostgresConnection> handed;
    bool mayOpen = false;  // handed a free slot instead: open a new connection
  };

  // Runs `work` in a `Transaction` (pqxx::work, or pqxx::nontransaction for autocommit) on a
  // pooled connection, mapping libpqxx's errors to the store's.
  template <class Transaction>
  void onConnection(const std::function<void(SqlSession&)>& work, bool prepare = true);
  std::unique_ptr<PostgresConnection> acquire();
  void release(std::unique_ptr<PostgresConnection> connection);
  std::unique_ptr<PostgresConnection> open();

  std::string address_;
  std::mutex mutex_;
  std::deque<Waiter*> waiters_;
  std::vector<std::unique_ptr<PostgresConnection>> idle_;
  int unopened_ = 0;
};

}  // namespace server
