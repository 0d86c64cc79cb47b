// Seven-day reward cycle on the settings store, timed by the daily timer's clock.
#include "menus/daily/DailyRewardNew1.h"

#include <string>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/settings/date_text.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "state/DailyBonusTimer.h"
#include "state/StoreManager.h"

namespace menus {

namespace {

using platform::PlayerPrefs;

constexpr std::string_view kCanWatchVideo = "CanWatchVideo";
constexpr std::string_view kTime1 = "Time1";
constexpr std::string_view kPlayDate1 = "PlayDate1";
constexpr std::string_view kDailyy7 = "Dailyy7";
constexpr std::string_view kPlayDate = "PlayDate";
constexpr std::string_view kTotalDays = "TotalDays";
constexpr std::string_view kRewardClaimed = "RewardClaimed";
constexpr std::string_view kChalenge = "Chalenge";

void storeNow(std::string_view key) {
  PlayerPrefs::SetString(key, platform::formatStoredDate(state::DailyBonusTimer::Now()));
}

// Puts `marker` over `spot`, filling it.
void placeOn(platform::GameObject* marker, platform::GameObject* spot) {
  if (!marker || !spot) return;
  marker->transform().setParent(&spot->transform(), false);
  if (auto* rect = marker->getComponent<platform::RectTransform>()) rect->stretch();
  marker->setActive(true);
}

template <class T>
T* entry(const std::vector<platform::Ref<T>>& list, int day) {
  const auto index = static_cast<std::size_t>(day - 1);
  return index < list.size() ? list[index].get() : nullptr;
}

}  // namespace

DailyRewardNew1::DailyRewardNew1() {
  bindOperation("ClaimBtn", [this] { ClaimBtn(); });
  bindOperation("HidePage", [this] { HidePage(); });
}

void DailyRewardNew1::Start() {
  if (!PlayerPrefs::HasKey(kCanWatchVideo)) PlayerPrefs::SetInt(kCanWatchVideo, 0);
  if (platform::Text* text = bonusText.get()) text->gameObject().setActive(false);
  if (PlayerPrefs::GetInt(kTime1) == 0) {
    storeNow(kPlayDate1);
    PlayerPrefs::SetInt(kTime1, 1);
  }
  if (PlayerPrefs::GetInt(kDailyy7) <= 0) {
    StartNewCycle();
    PlayerPrefs::SetInt(kDailyy7, 1);
  }
  DayCheck();
  placeOn(today.get(), entry(TodayPos, totaldays));
}

void DailyRewardNew1::StartNewCycle() {
  storeNow(kPlayDate);
  PlayerPrefs::SetInt(kTotalDays, 1);
  PlayerPrefs::SetInt(kRewardClaimed, 0);
}

void DailyRewardNew1::DayCheck() {
  const auto began = platform::parseStoredDate(PlayerPrefs::GetString(kPlayDate));
  long long days = 0;
  if (began) {
    difference = state::DailyBonusTimer::Now() - *began;
    // Whole 24-hour periods, the fraction dropped; a clock set back gives 0 or less.
    days = std::chrono::duration_cast<std::chrono::days>(difference).count();
  } else {
    Log::warning("\"{}\" holds no date; the seven-day cycle starts again at day 1", kPlayDate);
    difference = std::chrono::seconds{0};
  }

  if (!began || days > 1) {
    PlayerPrefs::SetInt(kCanWatchVideo, 1);
    StartNewCycle();
  } else if (days == 1) {
    PlayerPrefs::SetInt(kCanWatchVideo, 1);
    storeNow(kPlayDate);
    PlayerPrefs::SetInt(kTotalDays, PlayerPrefs::GetInt(kTotalDays) + 1);
    PlayerPrefs::SetInt(kRewardClaimed, 0);
  } else if (PlayerPrefs::GetInt(kRewardClaimed) == 0) {
    PlayerPrefs::SetInt(kCanWatchVideo, 1);
    gameObject().setActive(true);
  } else {
    gameObject().setActive(false);
  }

  RefreshCycleDay();
  IsnewDay = !began || days > 0;
  if (IsnewDay) PlayerPrefs::SetString(kChalenge, "On");
}

void DailyRewardNew1::RefreshCycleDay() {
  totaldays = PlayerPrefs::GetInt(kTotalDays);
  // Past day 7 the cycle wraps; a stored day below 1 has no entry and starts the cycle too.
  if (totaldays > kCycleDays || totaldays < 1) {
    totaldays = 1;
    PlayerPrefs::SetInt(kTotalDays, 1);
  }
  if (platform::Image* picture = entry(daytex, totaldays)) picture->setAlpha(1.0f);
}

void DailyRewardNew1::ClaimBtn() {
  if (isclaimClicked) return;
  isclaimClicked = true;
  PlayerPrefs::SetInt(kRewardClaimed, 1);
  const int amount = totalcoinsadded[static_cast<std::size_t>(totaldays - 1)];
  state::StoreManager::AddCash(amount);
  if (platform::Text* text = bonusText.get()) {
    text->text = "YOU GOT " + std::to_string(amount) + " COINS";
    text->gameObject().setActive(true);
  }
  placeOn(checkMark.get(), entry(CheckPos, totaldays));
  Invoke("HidePage", 2.0f);
}

void DailyRewardNew1::HidePage() {
  gameObject().setActive(false);
}

}  // namespace menus
