// The PostgreSQL database: a pool of libpqxx connections, one transaction per unit of work.
#pragma once

#include <condition_variable>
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
  std::string_view kind() const override { return "postgresql"; }

 private:
  std::unique_ptr<PostgresConnection> acquire();
  void release(std::unique_ptr<PostgresConnection> connection);

  std::string address_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<PostgresConnection>> idle_;
  int unopened_ = 0;
};

}  // namespace server
