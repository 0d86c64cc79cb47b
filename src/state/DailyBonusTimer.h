// The daily-coins timer: its settings keys, its coin table, the day it is on, the coins due today
// and the local clock that every daily-reward page reads.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string_view>

namespace state {

class DailyBonusTimer {
 public:
  using Clock = std::function<std::chrono::local_seconds()>;

  static constexpr std::string_view keyy = "DailyCoins";
  static constexpr std::string_view DayKey = "DayKey";
  // The coins of each gift box, one entry a box.
  static constexpr std::array<int, 16> daycoins{500, 500, 500, 500, 500, 500, 500, 500,
                                                500, 500, 500, 500, 500, 500, 500, 500};

  // The device's local date and time, or the clock a test installed.
  static std::chrono::local_seconds Now();
  // Replaces the clock; an empty one restores the device's.
  static void SetClock(Clock clock);

  // "DayKey", 0 when absent.
  static int GetCurrentDay();
  // The coins due today: 500 while no grant date is stored, the day's entry once a whole day has
  // passed since the stored grant, else 0. A day outside the table is due nothing.
  static int CheckDailyCoins();
  // Stores now as the last grant and moves "DayKey" to the next box, back to the first after
  // the last entry of the table.
  static void RecordGrant();
};

}  // namespace state
