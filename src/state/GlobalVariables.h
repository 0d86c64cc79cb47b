// Settings-key names written from push notifications.
#pragma once

#include <string_view>

namespace state {

class GlobalVariables {
 public:
  static constexpr std::string_view sTotalCoinsAvaliable = "CoinsAvalaibleInGame";
  static constexpr std::string_view sTrainsUnlockedString = "UnlockedTrainString";
};

}  // namespace state
