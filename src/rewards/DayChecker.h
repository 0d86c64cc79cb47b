// A one-day countdown shown beside the withdrawal, counted on the server's clock.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/graphic.h"

namespace rewards {

class DayChecker : public platform::Component {
 public:
  float dayDurationInSeconds = 86400.0f;
  platform::Ref<platform::Text> remainingTimeText;
  std::chrono::local_seconds targetDate{};
  std::chrono::seconds timeOffset{0};  // server time minus the device clock
  bool StartNow = false;

  static constexpr const char* kTargetDateKey = "TargetDate";
  static constexpr const char* kStartNowKey = "TimeStartNow";

  // The device clock, on its own clock face; tests replace it.
  static inline std::function<std::chrono::local_seconds()> deviceClock;

  DayChecker();
  void Start() override;
  void Update() override;

  void SetTime();

 private:
  void synchronize(bool showReadyText);
  static std::chrono::local_seconds now();
};

}  // namespace rewards
