// Registers the builders of every scene of the game.
#pragma once

namespace scenes {

// Name of the scene the game opens first.
inline constexpr const char* kStartScene = "Start";

void registerScenes();

}  // namespace scenes
