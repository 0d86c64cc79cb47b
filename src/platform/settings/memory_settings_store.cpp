// Settings kept in a hash map.
#include "platform/settings/memory_settings_store.h"

#include <utility>

namespace platform {

std::optional<std::int32_t> MemorySettingsStore::getInt(std::string_view key) const {
  const SettingValue* value = find(key);
  if (!value || !std::holds_alternative<std::int32_t>(*value)) return std::nullopt;
  return std::get<std::int32_t>(*value);
}

std::optional<std::string> MemorySettingsStore::getString(std::string_view key) const {
  const SettingValue* value = find(key);
  if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
  return std::get<std::string>(*value);
}

bool MemorySettingsStore::hasKey(std::string_view key) const {
  return find(key) != nullptr;
}

void MemorySettingsStore::setInt(std::string_view key, std::int32_t value) {
  put(key, value);
}

void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

const SettingValue* MemorySettingsStore::find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void MemorySettingsStore::put(std::string_view key, SettingValue value) {
  if (auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

}  // namespace platform
