// Another connection to a settings file that holds it locked while it lives.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testing_support {

class SqliteLock {
 public:
  enum class Mode {
    Writers,     // blocks other writers; readers go on
    Everything,  // blocks every other connection, readers too
  };

  SqliteLock(const std::filesystem::path& file, Mode mode) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot open");
    const char* sql = mode == Mode::Writers ? "BEGIN IMMEDIATE"
                                            : "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                                              " CREATE TABLE IF NOT EXISTS lock_holder (x)";
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      const std::string message = sqlite3_errmsg(db_);
      sqlite3_close(db_);
      throw std::runtime_error("cannot lock: " + message);
    }
  }
  ~SqliteLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  SqliteLock(const SqliteLock&) = delete;
  SqliteLock& operator=(const SqliteLock&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace testing_support
