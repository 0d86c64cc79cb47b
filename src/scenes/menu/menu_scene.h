// The "MenuScene" scene: the harbour backdrop, the menu pages, the level selection and their
// controllers.
#pragma once

#include "scenes/data/game_data.h"

namespace scenes {

inline constexpr const char* kMenuScene = "MenuScene";

void buildMenuScene(const GameData& data);

}  // namespace scenes
