// Daily-coins arithmetic on the stored grant date and day index.
#include "state/DailyBonusTimer.h"

#include <ctime>
#include <optional>
#include <utility>

#include "platform/core/log.h"
#include "platform/settings/date_text.h"
#include "platform/settings/player_prefs.h"

namespace state {

namespace {

DailyBonusTimer::Clock& installedClock() {
  static DailyBonusTimer::Clock clock;
  return clock;
}

// Seconds since the stored grant; nullopt while none is stored or the stored text is no date.
std::optional<std::chrono::seconds> sinceLastGrant() {
  if (!platform::PlayerPrefs::HasKey(DailyBonusTimer::keyy)) return std::nullopt;
  const std::string text = platform::PlayerPrefs::GetString(DailyBonusTimer::keyy);
  const auto granted = platform::parseStoredDate(text);
  if (!granted) {
    Log::warning("\"{}\" holds no date; counting it as no grant", DailyBonusTimer::keyy);
    return std::nullopt;
  }
  return DailyBonusTimer::Now() - *granted;
}

}  // namespace

std::chrono::local_seconds DailyBonusTimer::Now() {
  if (const Clock& clock = installedClock()) return clock();
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff: the zone's offset east of UTC now, daylight saving included.
  return std::chrono::local_seconds{now.time_since_epoch() + std::chrono::seconds{local.tm_gmtoff}};
}

void DailyBonusTimer::SetClock(Clock clock) {
  installedClock() = std::move(clock);
}

int DailyBonusTimer::GetCurrentDay() {
  return platform::PlayerPrefs::GetInt(DayKey, 0);
}

int DailyBonusTimer::CheckDailyCoins() {
  const std::optional<std::chrono::seconds> elapsed = sinceLastGrant();
  const int day = GetCurrentDay();
  if (day < 0 || day >= static_cast<int>(daycoins.size())) return 0;
  if (!elapsed) return daycoins[0];
  // Whole days, truncated towards zero as a time span's days component is. A grant made this
  // very second is not due again.
  const auto days = std::chrono::duration_cast<std::chrono::days>(*elapsed).count();
  return days >= 1 ? daycoins[static_cast<std::size_t>(day)] : 0;
}

void DailyBonusTimer::RecordGrant() {
  platform::PlayerPrefs::SetString(keyy, platform::formatStoredDate(Now()));
  const int next = GetCurrentDay() + 1;
  platform::PlayerPrefs::SetInt(DayKey, next < static_cast<int>(daycoins.size()) ? next : 0);
}

}  // namespace state
