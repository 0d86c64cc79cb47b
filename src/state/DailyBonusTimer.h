// The daily-coins timer's settings key: the date of the last daily-coins grant.
#pragma once

#include <string_view>

class DailyBonusTimer {
 public:
  static constexpr std::string_view keyy = "DailyCoins";
};
