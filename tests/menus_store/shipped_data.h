// The boats and levels of this checkout's data folder, read once.
#pragma once

#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "scenes/data/game_data.h"

namespace menus_store_tests {

inline const scenes::GameData& shippedData() {
  static const auto loaded = scenes::loadGameData(SATSFERRY_GAME_DATA_DIR);
  static const scenes::GameData empty;
  const auto* data = std::get_if<scenes::GameData>(&loaded);
  EXPECT_TRUE(data) << std::get<std::string>(loaded);
  return data ? *data : empty;
}

}  // namespace menus_store_tests
