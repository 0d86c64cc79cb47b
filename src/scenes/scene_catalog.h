// Registers the builders of every scene of the game.
#pragma once

#include "scenes/data/game_data.h"

namespace scenes {

// Name of the scene the game opens first.
inline constexpr const char* kStartScene = "Start";

// `data` must outlive every scene built from it.
void registerScenes(const GameData& data);

}  // namespace scenes
