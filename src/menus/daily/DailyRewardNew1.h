// The seven-day reward page: one claim per 24-hour period, a cycle that restarts when a period is
// missed, and the day markers.
#pragma once

#include <array>
#include <chrono>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace menus {

class DailyRewardNew1 : public platform::Component {
 public:
  static constexpr int kCycleDays = 7;

  // Per cycle day: the day's picture, where the today marker goes and where the check mark goes.
  std::vector<platform::Ref<platform::Image>> daytex;
  std::vector<platform::Ref<platform::GameObject>> TodayPos;
  std::vector<platform::Ref<platform::GameObject>> CheckPos;
  platform::Ref<platform::GameObject> today;
  platform::Ref<platform::GameObject> checkMark;
  platform::Ref<platform::Text> bonusText;
  std::array<int, kCycleDays> totalcoinsadded{};  // coins of cycle days 1 to 7
  bool isclaimClicked = false;
  std::chrono::seconds difference{0};  // now minus "PlayDate"

  int totaldays = 1;  // the current cycle day, 1 to 7
  bool IsnewDay = false;

  DailyRewardNew1();

  void Start() override;
  // Pays the day's coins once per page, then hides the page 2 s later.
  void ClaimBtn();

 private:
  void DayCheck();
  void RefreshCycleDay();
  void HidePage();
  static void StartNewCycle();
};

}  // namespace menus
