// The SQLite database (WAL, every commit synced), with concurrent units of work grouped into one
// commit.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "server/store/database.h"

namespace server {

class SqliteConnection;

class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(const std::filesystem::path& file);
  ~SqliteDatabase() override;

  void transact(const std::function<void(SqlSession&)>& work) override;
  std::string_view kind() const override { return "sqlite"; }

 private:
  struct Job {
    const std::function<void(SqlSession&)>* work;
    std::promise<void> done;
  };

  void writerLoop();
  void runBatch(std::deque<Job>& batch);

  std::unique_ptr<SqliteConnection> connection_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace server
