// The SQLite database (WAL, every commit synced), with concurrent units of work grouped into one
// commit and the log checkpointed off the writer's path.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "server/store/database.h"
#include "server/store/wal_checkpointer.h"

namespace server {

class SqliteConnection;

class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(const std::filesystem::path& file);
  ~SqliteDatabase() override;

  void transact(const std::function<void(SqlSession&)>& work) override;
  void transactWithNextWrite(const std::function<void(SqlSession&)>& work) override;
  std::string_view kind() const override { return "sqlite"; }

 private:
  struct Job {
    const std::function<void(SqlSession&)>* work;
    std::promise<void> done;
  };

  // Queues `work` for the writer, in the next batch of others (`rides`) or in its own, and waits
  // for its commit.
  void enqueue(const std::function<void(SqlSession&)>& work, bool rides);
  void writerLoop();
  void runBatch(std::deque<Job>& batch);

  std::unique_ptr<SqliteConnection> connection_;
  std::unique_ptr<WalCheckpointer> checkpointer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  // Jobs waiting for the next batch, which starts by ridersDue_ even when nothing else comes.
  std::deque<Job> riders_;
  std::chrono::steady_clock::time_point ridersDue_;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace server
