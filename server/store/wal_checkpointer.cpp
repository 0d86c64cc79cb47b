// The checkpoint thread and its connection.
#include "server/store/wal_checkpointer.h"

#include <sqlite3.h>

#include "platform/core/log.h"
#include "server/store/sql_value.h"

namespace server {

void WalCheckpointer::Closer::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

WalCheckpointer::WalCheckpointer(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  db_.reset(raw);
  if (opened != SQLITE_OK) {
    throw DatabaseError("cannot open " + file.string() + " to checkpoint: " + sqlite3_errmsg(raw));
  }
  // Emptying the log waits for the writer's transaction under way, but gives up on a writer that
  // is busy again: the next idle time empties it.
  sqlite3_busy_timeout(raw, 100);
  // The database file is synced after each checkpoint, as the writer's commits are.
  sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  worker_ = std::thread([this] { loop(); });
}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void WalCheckpointer::written(int walPages) {
  {
    std::lock_guard lock(mutex_);
    written_ = true;
    lastWrite_ = std::chrono::steady_clock::now();
    // The writer started the log over after a checkpoint had copied all of it.
    if (walPages < checkpointedAt_) checkpointedAt_ = 0;
    if (walPages - checkpointedAt_ < kPassivePages) return;
    checkpointedAt_ = walPages;
    passiveDue_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto due = [this] { return stopping_ || passiveDue_; };
    if (written_) {
      wake_.wait_until(lock, lastWrite_ + kIdleAfter, due);
    } else {
      wake_.wait(lock, due);
    }
    if (stopping_) return;
    int mode = SQLITE_CHECKPOINT_PASSIVE;
    if (passiveDue_) {
      passiveDue_ = false;
    } else if (std::chrono::steady_clock::now() >= lastWrite_ + kIdleAfter) {
      written_ = false;
      checkpointedAt_ = 0;
      mode = SQLITE_CHECKPOINT_TRUNCATE;
    } else {
      continue;
    }
    lock.unlock();
    checkpoint(mode);
    lock.lock();
  }
}

void WalCheckpointer::checkpoint(int mode) {
  const int result = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, mode, nullptr, nullptr);
  if (result != SQLITE_OK && result != SQLITE_BUSY) {
    Log::warning("SQLite checkpoint failed: {}", sqlite3_errmsg(db_.get()));
  }
}

}  // namespace server
