// The game's view of the settings store: static reads with defaults, writes, presence, save.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/settings/settings_store.h"

namespace platform {

class PlayerPrefs {
 public:
  // The store every call uses from now on; it must outlive the installation.
  static void install(SettingsStore& store);
  // Without a store, reads give their defaults and writes are dropped with one warning.
  static void uninstall();

  // The stored integer, or `defaultValue` when the key is absent or holds a string.
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetInt(std::string_view key, std::int32_t value);
  // The stored string, or `defaultValue` when the key is absent or holds an integer.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void Save();

 private:
  // Whether a store is installed; warns once per uninstalled stretch when not.
  static bool canWrite();

  static SettingsStore* store_;
  static bool warnedNoStore_;
};

}  // namespace platform
