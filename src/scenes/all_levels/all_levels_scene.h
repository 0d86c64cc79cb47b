// The "AllLevels" scene: the level controller with every level and boat, the clock, UI and sounds.
#pragma once

#include "scenes/data/game_data.h"

namespace scenes {

inline constexpr const char* kAllLevelsScene = "AllLevels";

// Makes the scene's objects in the current world; the level and boat chosen in the hand-off
// fields are made by the level controller when it wakes.
void buildAllLevels(const GameData& data);

}  // namespace scenes
