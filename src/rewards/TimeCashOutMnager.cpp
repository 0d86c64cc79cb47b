// The cooldown's check sequence against the server time, and its countdown.
#include "rewards/TimeCashOutMnager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/settings/player_prefs.h"
#include "rewards/TimeManger.h"
#include "widgets/visibility.h"

namespace rewards {

namespace {

using platform::PlayerPrefs;

std::string twoDigitsJoined(long long a, long long b, long long c) {
  char text[64];
  std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", a, b, c);
  return text;
}

}  // namespace

TimeCashOutMnager::TimeCashOutMnager() {
  bindOperation("rewardClicked", [this] { rewardClicked(); });
  bindOperation("CheckTime", [this] { CheckTime(); });
}

void TimeCashOutMnager::Start() {
  instance = this;
  resume();
}

void TimeCashOutMnager::resume() {
  if (PlayerPrefs::GetString(DataName).empty()) {
    enableButton();
  } else {
    disableButton();
    CheckTime();
  }
}

void TimeCashOutMnager::holdWithdrawals(bool onHold, std::int32_t capSats) {
  if (onHold == withdrawalsOnHold && capSats == dailyCapSats) return;
  withdrawalsOnHold = onHold;
  dailyCapSats = capSats;
  resume();
}

void TimeCashOutMnager::serverDay(bool capReached, double nextDayAt) {
  const bool changed = capReached != capReached_;
  capReached_ = capReached;
  nextDayAt_ = nextDayAt;
  if (!capReached_) widgets::setText(nextWithdrawalLabel, "");
  if (changed && cooldownReady_) {
    enableButton();
  } else {
    applyButton();
  }
}

void TimeCashOutMnager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TimeCashOutMnager::rewardClicked() {
  PlayerPrefs::SetString(DataName, kStandby);
  CheckTime();
}

void TimeCashOutMnager::CheckTime() {
  disableButton();
  // Held, the cooldown waits: it is checked again once the hold ends.
  if (withdrawalsOnHold) return;
  widgets::setText(timeLabel, "Checking the time");
  TimeManger* time = TimeManger::sharedInstance;
  if (!time) {
    Log::warning("no server time to check the withdrawal cooldown against");
    return;
  }
  platform::Ref<TimeCashOutMnager> self{this};
  time->getMyTime([self] {
    if (self) self->updateTime();
  });
}

void TimeCashOutMnager::updateTime() {
  TimeManger* time = TimeManger::sharedInstance;
  if (!time) return;
  const std::string stored = PlayerPrefs::GetString(DataName);
  if (stored == kStandby) {
    time->getMyTime();
    PlayerPrefs::SetString(DataName, time->_currentTime);
    PlayerPrefs::SetInt(DataName_2, time->getCurrentDateNow());
    _configTimerSettings();
    return;
  }
  const std::int32_t today = time->getCurrentDateNow();
  const std::int32_t storedDay = PlayerPrefs::GetInt(DataName_2);
  if (today > storedDay) {
    enableButton();
  } else if (today == storedDay) {
    _configTimerSettings();
  }
  // An earlier day (the server time could not be fetched): stay blocked until the next check.
}

void TimeCashOutMnager::_configTimerSettings() {
  TimeManger* time = TimeManger::sharedInstance;
  const auto start = timeOfDay(PlayerPrefs::GetString(DataName));
  const auto now = timeOfDay(time->_currentTime);
  if (!start || !now) {
    Log::warning("the stored withdrawal cooldown is unreadable; the button is usable again");
    _timerComplete = true;
    enableButton();
    return;
  }
  _startTime = *start;
  _endTime =
      std::chrono::hours{hours} + std::chrono::minutes{minutes} + std::chrono::seconds{seconds};
  time->getMyTime();
  const auto elapsed = *now - _startTime;
  // A later server day ends the wait too, so the countdown runs at most to its midnight.
  _remainingTime = std::min(_endTime - elapsed, std::chrono::seconds{std::chrono::days{1}} - *now);
  timer = static_cast<double>(_remainingTime.count()) * 1000.0;
  _value = static_cast<float>(_remainingTime.count()) / static_cast<float>(_endTime.count());
  showProgress();
  if (elapsed >= _endTime) {
    _timerComplete = true;
    enableButton();
  } else {
    _timerComplete = false;
    disableButton();
    _timerIsReady = true;
  }
}

void TimeCashOutMnager::Update() {
  if (capReached_ && !withdrawalsOnHold) {
    widgets::setText(nextWithdrawalLabel,
                     nextDayAt_ < 0.0
                         ? std::string{}
                         : nextWithdrawalText(nextDayAt_ - platform::Time::unscaledTime()));
  }
  if (withdrawalsOnHold || !_timerIsReady || _timerComplete ||
      PlayerPrefs::GetString(DataName).empty()) {
    return;
  }
  const float frame = platform::Time::deltaTime();
  _value -= frame / static_cast<float>(_endTime.count());
  showProgress();
  timer -= static_cast<double>(frame) * 1000.0;
  widgets::setText(timeLabel, "Come back in " + GetRemainingTime() + " to more Withdrawal");
  if (_value <= 0.0f) {
    validateTime();
    _timerComplete = true;
  }
}

void TimeCashOutMnager::applyButton() {
  if (platform::Button* button = timerButton.get()) {
    button->interactable = cooldownReady_ && !withdrawalsOnHold && !capReached_;
  }
}

void TimeCashOutMnager::enableButton() {
  cooldownReady_ = true;
  applyButton();
  if (withdrawalsOnHold) {
    widgets::setText(timeLabel, kOnHold);
  } else if (capReached_) {
    widgets::setText(timeLabel, kNotReady);
  } else {
    widgets::setText(timeLabel,
                     "*You can withdraw " + std::to_string(dailyCapSats) + " sats in a day.");
  }
}

void TimeCashOutMnager::disableButton() {
  cooldownReady_ = false;
  applyButton();
  widgets::setText(timeLabel, withdrawalsOnHold ? kOnHold : kNotReady);
}

std::string TimeCashOutMnager::GetRemainingTime() const {
  return remainingText(timer);
}

std::string TimeCashOutMnager::remainingText(double milliseconds) {
  // A countdown that has just overrun shows zero rather than negative parts.
  const auto total = static_cast<long long>(std::max(0.0, milliseconds)) / 1000;
  const long long days = total / 86400;
  const long long hoursPart = total % 86400 / 3600;
  const long long minutesPart = total % 3600 / 60;
  const long long secondsPart = total % 60;
  if (days <= 0) return twoDigitsJoined(hoursPart, minutesPart, secondsPart);
  return twoDigitsJoined(days, hoursPart, minutesPart);
}

std::string TimeCashOutMnager::nextWithdrawalText(double secondsLeft) {
  const auto minutesLeft = static_cast<long long>(std::ceil(std::max(0.0, secondsLeft) / 60.0));
  const std::string hoursPart =
      minutesLeft >= 60 ? std::to_string(minutesLeft / 60) + " h " : std::string{};
  return "Next withdrawal in " + hoursPart + std::to_string(minutesLeft % 60) + " min";
}

std::optional<std::chrono::seconds> TimeCashOutMnager::timeOfDay(const std::string& text) {
  int h = 0;
  int m = 0;
  int s = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &rest) != 3 || h < 0 || h > 23 ||
      m < 0 || m > 59 || s < 0 || s > 59) {
    return std::nullopt;
  }
  return std::chrono::hours{h} + std::chrono::minutes{m} + std::chrono::seconds{s};
}

void TimeCashOutMnager::showProgress() {
  if (platform::Image* fill = _progress.get()) fill->fillAmount = std::clamp(_value, 0.0f, 1.0f);
}

}  // namespace rewards
