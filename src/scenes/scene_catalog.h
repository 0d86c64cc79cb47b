// Registers the builders of every scene of the game.
#pragma once

#include "scenes/data/game_data.h"
#include "scenes/start/start_scene.h"

namespace scenes {

// `data` must outlive every scene built from it. The menus' state for the run starts afresh.
void registerScenes(const GameData& data);

}  // namespace scenes
