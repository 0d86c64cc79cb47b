// Fetching the server time and splitting it into its date and time texts.
#include "rewards/TimeManger.h"

#include <cstdio>

#include "rewards/world_time_fetch.h"

namespace rewards {

namespace {

constexpr std::int32_t kSmallestDayKey = 10101;  // year 1, January 1

}  // namespace

TimeManger::TimeManger() {
  bindOperation("getMyTime", [this] { getMyTime(); });
  updateTexts();
}

void TimeManger::Awake() {
  if (!sharedInstance) sharedInstance = this;
}

void TimeManger::Start() {
  getMyTime();
}

void TimeManger::OnDestroy() {
  if (sharedInstance == this) sharedInstance = nullptr;
}

void TimeManger::getMyTime(std::function<void()> done) {
  fetchWorldTime(*this, [this, done = std::move(done)](auto fetched) {
    if (fetched) serverTime = *fetched;
    updateTexts();
    if (done) done();
  });
}

void TimeManger::updateTexts() {
  const auto day = std::chrono::floor<std::chrono::days>(serverTime);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss clock{serverTime - day};
  char text[32];
  std::snprintf(text, sizeof(text), "%02u/%02u/%04d %02d:%02d:%02d",
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  _timeData = text;
  const auto space = _timeData.find(' ');
  _currentDate = _timeData.substr(0, space);
  _currentTime = _timeData.substr(space + 1);
}

std::int32_t TimeManger::getCurrentDateNow() const {
  return dayKeyOf(_currentDate);
}

std::int32_t TimeManger::dayKey(std::chrono::year_month_day date) {
  return static_cast<int>(date.year()) * 10000 + static_cast<int>(unsigned(date.month())) * 100 +
         static_cast<int>(unsigned(date.day()));
}

std::int32_t TimeManger::dayKeyOf(const std::string& date) {
  unsigned month = 0;
  unsigned day = 0;
  int year = 0;
  char rest = 0;
  if (std::sscanf(date.c_str(), "%2u/%2u/%4d%c", &month, &day, &year, &rest) != 3) {
    return kSmallestDayKey;
  }
  const std::chrono::year_month_day parsed{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
  return parsed.ok() && year >= 1 ? dayKey(parsed) : kSmallestDayKey;
}

}  // namespace rewards
