// The start scene: the title card shown while the game starts up, then the menu.
#pragma once

namespace scenes {

inline constexpr const char* kStartScene = "Start";

void buildStart();

}  // namespace scenes
