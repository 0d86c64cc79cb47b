// Settings kept in memory only: for tests, and for a run whose store file cannot be used.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/settings/settings_store.h"

namespace platform {

using SettingValue = std::variant<std::int32_t, std::string>;

class MemorySettingsStore : public SettingsStore {
 public:
  std::optional<std::int32_t> getInt(std::string_view key) const override;
  std::optional<std::string> getString(std::string_view key) const override;
  bool hasKey(std::string_view key) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool flush() override { return true; }

  // The stored value of `key`, or nullptr when it is absent.
  const SettingValue* find(std::string_view key) const;
  void put(std::string_view key, SettingValue value);

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };

  std::unordered_map<std::string, SettingValue, KeyHash, std::equal_to<>> values_;
};

}  // namespace platform
