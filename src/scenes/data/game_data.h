// The boats and levels of the game, read once from the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "scenes/data/boat_data.h"
#include "scenes/data/level_data.h"

namespace scenes {

struct GameData {
  std::vector<BoatData> boats;    // entry i is ship number i + 1
  std::vector<LevelData> levels;  // entry i is level i + 1
};

// Reads `<folder>/boats.json` and `<folder>/levels/level_01.json` to `level_20.json`. A missing
// file or a bad value gives the message naming the file and the field instead.
std::variant<GameData, std::string> loadGameData(const std::filesystem::path& folder);

}  // namespace scenes
