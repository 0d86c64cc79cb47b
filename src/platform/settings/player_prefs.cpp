// The static settings facade over the installed store.
#include "platform/settings/player_prefs.h"

#include "platform/core/log.h"

namespace platform {

SettingsStore* PlayerPrefs::store_ = nullptr;
bool PlayerPrefs::warnedNoStore_ = false;

void PlayerPrefs::install(SettingsStore& store) {
  store_ = &store;
  warnedNoStore_ = false;
}

void PlayerPrefs::uninstall() {
  store_ = nullptr;
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  if (!store_) return defaultValue;
  return store_->getInt(key).value_or(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
  if (canWrite()) store_->setInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  if (!store_) return std::string(defaultValue);
  std::optional<std::string> value = store_->getString(key);
  return value ? std::move(*value) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (canWrite()) store_->setString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return store_ && store_->hasKey(key);
}

void PlayerPrefs::Save() {
  if (canWrite()) store_->flush();
}

bool PlayerPrefs::canWrite() {
  if (store_) return true;
  if (!warnedNoStore_) {
    Log::warning("Settings: no settings store is installed; changes are not kept");
    warnedNoStore_ = true;
  }
  return false;
}

}  // namespace platform
