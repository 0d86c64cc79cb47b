// Coin-balance reads and changes on the settings store.
#include "state/StoreManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/settings/player_prefs.h"

namespace state {

namespace {

constexpr int kStartingCash = 100;

void storeCash(std::int64_t balance) {
  const std::int64_t saturated = std::clamp<std::int64_t>(
      balance, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  platform::PlayerPrefs::SetInt(StoreManager::IngameCash, static_cast<std::int32_t>(saturated));
}

}  // namespace

int StoreManager::GetCash() {
  return platform::PlayerPrefs::GetInt(IngameCash, kStartingCash);
}

void StoreManager::AddCash(int amount) {
  storeCash(static_cast<std::int64_t>(GetCash()) + amount);
}

bool StoreManager::DeductCashAndUpdate(int amount) {
  const int balance = GetCash();
  if (balance < amount) return false;
  storeCash(static_cast<std::int64_t>(balance) - amount);
  return true;
}

void StoreManager::GiveCash(int Value) {
  AddCash(Value);
}

std::string StoreManager::CoinsText(int coins) {
  return std::to_string(coins) + (coins == 1 ? " coin" : " coins");
}

}  // namespace state
