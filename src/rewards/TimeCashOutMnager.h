// The withdrawal cooldown: once the day's cap is reached the withdraw button stays blocked until
// a later server day or until the cooldown has passed, judged by the server's time.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace rewards {

class TimeCashOutMnager : public platform::Component {
 public:
  static inline TimeCashOutMnager* instance = nullptr;

  // Scene objects and settings.
  platform::Ref<platform::Text> timeLabel;
  platform::Ref<platform::Button> timerButton;
  platform::Ref<platform::Image> _progress;
  platform::Ref<platform::Text> nextWithdrawalLabel;  // while the day's cap is reached
  std::int32_t hours = 24, minutes = 0, seconds = 0;
  std::string DataName = "CashOutTime";
  std::string DataName_2 = "CashOutDay";
  std::int32_t dailyCapSats = 200;  // named by the ready label
  bool withdrawalsOnHold = false;   // the account may not withdraw: the button stays blocked

  // State.
  bool _timerComplete = false;
  bool _timerIsReady = false;
  std::chrono::seconds _startTime{0};
  std::chrono::seconds _endTime{0};
  std::chrono::seconds _remainingTime{0};
  double timer = 0.0;  // milliseconds
  float _value = 1.0f;

  static constexpr const char* kStandby = "Standby";
  static constexpr const char* kNotReady = "Statas: Not ready";
  static constexpr const char* kOnHold =
      "Withdrawals are on hold for this account; contact support";

  TimeCashOutMnager();
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void rewardClicked();
  // Blocks the button while `onHold`, or hands it back to the cooldown; `capSats` is the day's
  // cap the ready label names.
  void holdWithdrawals(bool onHold, std::int32_t capSats);
  // The server's word on its day: while `capReached` the button stays blocked and the next
  // withdrawal is announced for `nextDayAt` (unscaled world seconds; below 0: not known).
  void serverDay(bool capReached, double nextDayAt);
  void CheckTime();
  void validateTime() { CheckTime(); }
  void enableButton();
  void disableButton();
  std::string GetRemainingTime() const;

  // "{0:D2}:{1:D2}:{2:D2}" of hours, minutes and seconds, or of days, hours and minutes from
  // one whole day on.
  static std::string remainingText(double milliseconds);
  // Seconds since midnight of "HH:MM:SS"; nullopt for anything else.
  static std::optional<std::chrono::seconds> timeOfDay(const std::string& text);
  // "Next withdrawal in 3 h 12 min" for what is left of the server's day, minutes rounded up.
  static std::string nextWithdrawalText(double secondsLeft);

 private:
  // The cooldown as stored: ready, or blocked until a check says otherwise.
  void resume();
  void updateTime();
  void _configTimerSettings();
  void showProgress();
  void applyButton();

  bool cooldownReady_ = false;  // the cooldown alone would let the button be used
  bool capReached_ = false;
  double nextDayAt_ = -1.0;
};

}  // namespace rewards
