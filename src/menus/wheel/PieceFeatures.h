// The wheel's prize categories, one prize piece of the table and the icon of each category.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/math.h"

namespace menus::FortuneWheel {

enum class RewardEnum : std::int32_t {
  None = 0,
  Gold = 1,  // added to "Currency"
  Life = 2,
  Energy = 3,
  Gem1 = 4,
  Gem2 = 5,
  Gem3 = 6,
  Gem4 = 7,
  Money = 8,  // credited as sats
};

struct PieceFeatures {
  RewardEnum rewardCategory = RewardEnum::None;
  platform::Vector4 backgroundColor{1.0f};
  std::string backgroundSprite = "circle";
  std::string rewardIcon;  // replaced by the category's icon when the wheel is built
  int rewardAmount = 0;
  int rewardChance = 0;  // 0 to 100: the controlled draw's cumulative threshold
  std::string confetiIcon = "star";
};

struct CategoryIcons {
  RewardEnum category = RewardEnum::None;
  std::string rewardIcon;
};

}  // namespace menus::FortuneWheel
