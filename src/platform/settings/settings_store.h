// The per-application key-value settings store: 32-bit integers and strings under string keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Each key holds one value of one type; the last write decides the type.
// A write is visible to every later read at once.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // nullopt when the key is absent or holds a string.
  virtual std::optional<std::int32_t> getInt(std::string_view key) const = 0;
  // nullopt when the key is absent or holds an integer.
  virtual std::optional<std::string> getString(std::string_view key) const = 0;
  virtual bool hasKey(std::string_view key) const = 0;

  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;

  // Makes every write so far durable; false when some of them could not be saved.
  virtual bool flush() = 0;
};

}  // namespace platform
