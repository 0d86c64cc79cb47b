// The rewarded videos as a menu page uses them. The scene builder connects the calls and the
// events to the ad service; left unconnected, no video is ever ready.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/controls.h"

namespace menus {

struct RewardedVideo {
  // The ad wrapper's rewarded unit; empty when the run has no wrapper.
  std::function<std::string()> wrapperUnit = [] { return std::string(); };
  std::function<void(const std::string& key)> setSdkKey = [](const std::string&) {};
  std::function<void(const std::string& unit)> load = [](const std::string&) {};
  // Whether the wrapper's rewarded unit has a video ready.
  std::function<bool()> isReady = [] { return false; };
  // Shows the wrapper's rewarded video.
  std::function<void()> show = [] {};

  // The ad service's rewarded events, for any unit.
  platform::UiEvent<> loaded;
  platform::UiEvent<> loadFailed;
  platform::UiEvent<> displayFailed;
  platform::UiEvent<> hidden;
  platform::UiEvent<> rewarded;  // watched to its end
};

}  // namespace menus
