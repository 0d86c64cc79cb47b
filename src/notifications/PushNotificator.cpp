// Granting coins and ships from an opened push notification, and choosing the weekly text.
#include "notifications/PushNotificator.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/core/log.h"
#include "platform/engine/random.h"
#include "platform/settings/player_prefs.h"

namespace notifications {

namespace {

using platform::PlayerPrefs;

constexpr int kWeeklyPasses = 5;

// A whole decimal number in the int range, given as a JSON string or a JSON integer.
std::optional<int> decimalInteger(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return {};
    return static_cast<int>(n);
  }
  if (!value.is_string()) return {};
  const std::string& text = value.get_ref<const std::string&>();
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return n;
}

void grantCoins(const nlohmann::json& value) {
  const auto n = decimalInteger(value);
  if (!n) {
    Log::warning("notification: \"coins\" value {} is not a decimal integer; ignored",
                 value.dump());
    return;
  }
  const std::int64_t sum =
      static_cast<std::int64_t>(PlayerPrefs::GetInt(PushNotificator::kCoinsKey)) + *n;
  const auto clamped = std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max());
  PlayerPrefs::SetInt(PushNotificator::kCoinsKey, static_cast<int>(clamped));
  Log::info("notification: {} coins granted", *n);
}

void unlockShip(const nlohmann::json& value) {
  std::string ships =
      PlayerPrefs::GetString(PushNotificator::kShipsKey, PushNotificator::kShipsDefault);
  const auto k = decimalInteger(value);
  if (!k || *k < 0 || *k >= static_cast<int>(ships.size())) {
    Log::warning("notification: \"train\" value {} is not a ship index from 0 to {}; ignored",
                 value.dump(), ships.size() - 1);
    return;
  }
  ships[static_cast<std::size_t>(*k)] = '1';
  PlayerPrefs::SetString(PushNotificator::kShipsKey, ships);
  Log::info("notification: ship {} unlocked", *k + 1);
}

}  // namespace

void PushNotificator::HandleNotification(const std::string& message,
                                         const AdditionalData& additionalData, bool isActive) {
  Log::info("notification opened: {}", message);
  if (additionalData.empty()) {
    Log::info("notification: no extra data");
    return;
  }
  // Looked up for the push service's sake; they change nothing.
  additionalData.find("discount");
  additionalData.find("actionSelected");
  if (isActive) {
    Log::info("notification arrived in the foreground: {}", nlohmann::json(additionalData).dump());
    return;
  }
  if (auto coins = additionalData.find("coins"); coins != additionalData.end())
    grantCoins(coins->second);
  if (auto train = additionalData.find("train"); train != additionalData.end())
    unlockShip(train->second);
}

std::string PushNotificator::ShowLocalNotification(int seconds) {
  std::string text;
  for (int pass = 0; pass < kWeeklyPasses; ++pass) text = ShowwklylNotification(seconds);
  return text;
}

std::string PushNotificator::ShowwklylNotification(int /*seconds*/) {
  const int index = platform::Random::range(0, static_cast<int>(localNotifList.size()));
  if (PlayerPrefs::HasKey(kWeeklyIdKey)) wklyNotificationID = PlayerPrefs::GetInt(kWeeklyIdKey);
  return localNotifList[static_cast<std::size_t>(index)];
}

void PushNotificator::imtester(bool tester) {
  Log::info("{}", tester ? "I'm tester.." : "I'm Not tester..");
}

}  // namespace notifications
