// Loading every data file, turning the first problem found into its message.
#include "scenes/data/game_data.h"

#include <fmt/format.h>

#include "widgets/json_reader.h"

namespace scenes {

using widgets::DataError;
using widgets::JsonReader;
using widgets::readJsonFile;

std::variant<GameData, std::string> loadGameData(const std::filesystem::path& folder) {
  try {
    GameData data;
    const std::string boatsFile = (folder / "boats.json").string();
    const nlohmann::json boats = readJsonFile(boatsFile);
    data.boats = readBoats(JsonReader(boats, boatsFile));
    for (int number = 1; number <= kLevelCount; ++number) {
      const std::string file =
          (folder / "levels" / fmt::format("level_{:02}.json", number)).string();
      const nlohmann::json level = readJsonFile(file);
      data.levels.push_back(readLevel(JsonReader(level, file), number));
    }
    return data;
  } catch (const DataError& e) {
    return std::string(e.what());
  }
}

}  // namespace scenes
