// The "MenuScene" scene: the harbour backdrop, the menu pages, the level selection and their
// controllers.
#pragma once

#include "menus/menu_run.h"
#include "scenes/data/game_data.h"

namespace scenes {

inline constexpr const char* kMenuScene = "MenuScene";

// `run` must outlive the scene.
void buildMenuScene(const GameData& data, menus::MenuRun& run);

}  // namespace scenes
