// The fortune wheel's prize table, read from the game data folder.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "menus/wheel/PieceFeatures.h"

namespace menus {

struct WheelPrizes {
  std::vector<FortuneWheel::PieceFeatures> pieces;  // exactly eight, in sector order
  std::vector<FortuneWheel::CategoryIcons> icons;
  int turnCost = 0;
  bool controlResultReward = false;
  bool useCustomBackgrounds = false;
};

// Sats prizes are bounded so that one claim stays within a single credit of the rewards server.
inline constexpr int kMaxSatsPrize = 100;

// `<folder>/wheel_prizes.json`; a missing file or a bad value gives the message naming the file
// and the field.
std::variant<WheelPrizes, std::string> loadWheelPrizes(const std::filesystem::path& folder);

}  // namespace menus
