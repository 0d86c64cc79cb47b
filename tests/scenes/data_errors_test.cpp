// Bad boat and level files are refused with a message naming the file, the field and the fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include <unistd.h>

#include "scenes/data/boat_data.h"
#include "scenes/data/game_data.h"
#include "scenes/data/level_data.h"
#include "widgets/json_reader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kData = SATSFERRY_GAME_DATA_DIR;

json shipped(const fs::path& file) {
  return widgets::readJsonFile((kData / file).string());
}

struct BadValue {
  int level;            // the level file, or 0 for the boats file
  const char* pointer;  // the value replaced, or removed when `value` is null
  json value;
  const char* message;  // part of the error
};

std::string fileOf(const BadValue& c) {
  return c.level == 0 ? std::string("boats.json")
                      : "levels/level_0" + std::to_string(c.level) + ".json";
}

std::string errorOf(const BadValue& c) {
  json doc = shipped(fileOf(c));
  const json::json_pointer at(c.pointer);
  if (c.value.is_null()) {
    json& parent = doc[at.parent_pointer()];
    if (parent.is_array()) {
      parent.erase(std::stoul(at.back()));
    } else {
      parent.erase(at.back());
    }
  } else {
    doc[at] = c.value;
  }
  try {
    const widgets::JsonReader reader(doc, fileOf(c));
    if (c.level == 0) {
      scenes::readBoats(reader);
    } else {
      scenes::readLevel(reader, c.level);
    }
  } catch (const widgets::DataError& e) {
    return e.what();
  }
  return "";
}

TEST(DataFiles, ABadValueIsRefusedNamingItsPlace) {
  const BadValue cases[] = {
      {0, "/boats/9", nullptr, "boats.json: boats: holds 9 boats, should hold 10"},
      {0, "/boats/2/number", 4, "boats[2].number: is 4, should be 3"},
      {0, "/boats/0/maxTurningSpeed", nullptr, "boats[0]: is missing \"maxTurningSpeed\""},
      {0, "/boats/1/maxMovementSpeed", -3, "boats[1].maxMovementSpeed: is -3, should be above 0"},
      {0, "/boats/4/groundProbes/mask/0", "Grund", "boats[4].groundProbes.mask[0]: names no layer"},
      {0, "/boats/0/look/hull", json::array({1, 2, 0}),
       "boats[0].look.hull: should be three numbers from 0 to 1"},
      {2, "/number", 3, "level_02.json: number: is 3, but the file is level 2"},
      {2, "/rings/0/diameter", 0, "rings[0].diameter: is 0, should be above 0"},
      {2, "/rings/1/position", json::array({1, 2}),
       "rings[1].position: should be an array of 3 numbers"},
      {2, "/aiShips/0/route", json::array({{{"position", {1, 2, 3}}, {"bank", 0}}}),
       "aiShips[0].route: should hold at least 2 entries"},
      {2, "/weather/effect", "fog",
       "weather.effect: is \"fog\", should be one of: none, rain, snow"},
      {2, "/bounds/max", json::array({0, 0}), "bounds: max should lie beyond min"},
      {2, "/rings", json::array(), "rings: should hold at least 1 entries"},
      {5, "/shuttles/0/turnAt", 400,
       "shuttles[0].turnAt: should be nearer the centre than the ends"},
  };
  for (const BadValue& c : cases) {
    EXPECT_NE(errorOf(c).find(c.message), std::string::npos)
        << fileOf(c) << c.pointer << " gave: " << errorOf(c);
  }
}

TEST(DataFiles, AMissingOrBrokenFileIsNamed) {
  const fs::path folder = fs::temp_directory_path() / ("scenes_data_" + std::to_string(::getpid()));
  fs::create_directories(folder / "levels");
  auto load = [&] {
    const auto loaded = scenes::loadGameData(folder);
    const auto* error = std::get_if<std::string>(&loaded);
    return error ? *error : std::string();
  };
  EXPECT_NE(load().find("boats.json: cannot be read"), std::string::npos) << load();
  fs::copy_file(kData / "boats.json", folder / "boats.json");
  EXPECT_NE(load().find("level_01.json: cannot be read"), std::string::npos) << load();
  std::ofstream(folder / "levels" / "level_01.json") << "{\"number\": 1,";
  EXPECT_NE(load().find("level_01.json: is not valid JSON"), std::string::npos) << load();
  fs::remove_all(folder);
}

}  // namespace
