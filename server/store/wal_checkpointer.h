// Copies the SQLite write-ahead log back into the database file on a connection and thread of
// its own, so that the writer's commits never wait for a checkpoint: a passive one each time the
// log has grown by kPassivePages, and, once no commit has come for kIdleAfter, one that empties
// the log file.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace server {

class WalCheckpointer {
 public:
  // SQLite's own default for the checkpoint it runs after a commit.
  static constexpr int kPassivePages = 1000;
  static constexpr std::chrono::seconds kIdleAfter{1};

  explicit WalCheckpointer(const std::filesystem::path& file);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // A commit left `walPages` pages in the log.
  void written(int walPages);

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };

  void loop();
  void checkpoint(int mode);

  std::unique_ptr<sqlite3, Closer> db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  int checkpointedAt_ = 0;  // the log's pages when a passive checkpoint was last asked for
  bool passiveDue_ = false;
  bool written_ = false;  // since the log was last emptied
  std::chrono::steady_clock::time_point lastWrite_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace server
