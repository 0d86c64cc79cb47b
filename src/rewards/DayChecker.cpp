// The one-day countdown: target date stored, offset to the server's clock fetched.
#include "rewards/DayChecker.h"

#include <cstdio>

#include "platform/net/world_time.h"
#include "platform/settings/date_text.h"
#include "platform/settings/player_prefs.h"
#include "rewards/world_time_fetch.h"
#include "widgets/visibility.h"

namespace rewards {

namespace {

using platform::PlayerPrefs;

}  // namespace

DayChecker::DayChecker() {
  bindOperation("SetTime", [this] { SetTime(); });
}

std::chrono::local_seconds DayChecker::now() {
  return deviceClock ? deviceClock() : platform::deviceLocalTime(std::chrono::system_clock::now());
}

void DayChecker::synchronize(bool showReadyText) {
  fetchWorldTime(*this, [this, showReadyText](auto serverTime) {
    timeOffset = serverTime ? *serverTime - now() : std::chrono::seconds{0};
    if (!showReadyText) return;
    if (PlayerPrefs::HasKey(kTargetDateKey)) {
      if (const auto stored = platform::parseStoredDate(PlayerPrefs::GetString(kTargetDateKey))) {
        targetDate = *stored;
      }
    }
    if (PlayerPrefs::GetInt(kStartNowKey, 0) == 1) {
      StartNow = true;
    } else {
      widgets::setText(remainingTimeText, "*You can Cash Out once in a day.");
    }
  });
}

void DayChecker::Start() {
  synchronize(true);
}

void DayChecker::SetTime() {
  targetDate =
      now() + timeOffset + std::chrono::seconds{static_cast<long long>(dayDurationInSeconds)};
  PlayerPrefs::SetString(kTargetDateKey, platform::formatStoredDate(targetDate));
  PlayerPrefs::SetInt(kStartNowKey, 1);
  PlayerPrefs::Save();
  StartNow = true;
  synchronize(false);
}

void DayChecker::Update() {
  if (!StartNow) return;
  const auto serverNow = now() + timeOffset;
  if (serverNow >= targetDate) {
    PlayerPrefs::SetInt(kStartNowKey, 0);
    StartNow = false;
    widgets::setText(remainingTimeText, "*You can Cash Out once in a day.");
    return;
  }
  const std::chrono::hh_mm_ss left{targetDate - serverNow};
  char text[48];
  std::snprintf(text, sizeof(text), "Next day in: %02d:%02d:%02d",
                static_cast<int>(left.hours().count() % 24),
                static_cast<int>(left.minutes().count()), static_cast<int>(left.seconds().count()));
  widgets::setText(remainingTimeText, text);
}

}  // namespace rewards
