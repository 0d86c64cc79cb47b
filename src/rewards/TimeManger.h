// The trusted server time: fetched from the world-time service, kept as date and time texts.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/component.h"

namespace rewards {

class TimeManger : public platform::Component {
 public:
  static inline TimeManger* sharedInstance = nullptr;

  // On the server's clock face, so its days are the server's days; year 1, January 1, 00:00:00
  // until a fetch succeeds.
  std::chrono::local_seconds serverTime = kZeroTime;
  std::string _timeData;     // "MM/DD/YYYY HH:MM:SS"
  std::string _currentDate;  // "MM/DD/YYYY"
  std::string _currentTime;  // "HH:MM:SS"

  TimeManger();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Fetches the server time; `done` runs once the fetch has ended, whether or not it succeeded.
  void getMyTime(std::function<void()> done = {});
  // The day key of `_currentDate`.
  std::int32_t getCurrentDateNow() const;

  // Rebuilds the texts from `serverTime`.
  void updateTexts();

  // A later calendar day always gives a larger key, across years too: YYYYMMDD.
  static std::int32_t dayKey(std::chrono::year_month_day date);
  // The day key of a "MM/DD/YYYY" text; the smallest key for text that is not one.
  static std::int32_t dayKeyOf(const std::string& date);

  static constexpr std::chrono::local_seconds kZeroTime{
      std::chrono::local_days{std::chrono::year{1} / std::chrono::January / 1}.time_since_epoch()};
};

}  // namespace rewards
