// The settings store in an SQLite file: every write is its own durable transaction.
#pragma once

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/settings/memory_settings_store.h"
#include "platform/settings/sqlite_handle.h"

namespace platform {

// Why a store file could not be opened.
class SettingsFileError : public std::runtime_error {
 public:
  enum class Kind {
    Busy,      // another process holds the file locked; the file itself may be fine
    Unusable,  // not a database, corrupt, unreadable, or of a different layout
  };
  SettingsFileError(Kind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

class SqliteSettingsStore : public SettingsStore {
 public:
  // Opens or creates `file`, checks its integrity and loads every value.
  // Throws SettingsFileError when the file cannot serve as the store.
  explicit SqliteSettingsStore(const std::filesystem::path& file);
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  std::optional<std::int32_t> getInt(std::string_view key) const override;
  std::optional<std::string> getString(std::string_view key) const override;
  bool hasKey(std::string_view key) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  void setString(std::string_view key, std::string_view value) override;
  // Retries the writes that failed; the others are durable already.
  bool flush() override;

 private:
  void write(std::string_view key, SettingValue value);
  bool persist(std::string_view key, const SettingValue& value);
  void loadValues();

  std::filesystem::path file_;
  SqliteConnection db_;
  SqliteStatement upsert_;
  // Reads are served from memory; the file holds the same values.
  MemorySettingsStore values_;
  // Keys whose latest value is not in the file yet because its write failed.
  std::set<std::string, std::less<>> unsaved_;
};

}  // namespace platform
