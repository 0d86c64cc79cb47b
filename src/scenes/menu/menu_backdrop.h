// The harbour behind the menu: sea, sky, quay, lighthouse, the rocking boat and the drifting
// camera with its three viewpoints.
#pragma once

#include "scenes/data/game_data.h"

namespace scenes {

// Shows the boat last chosen (the first before any choice) from `data`.
void buildMenuBackdrop(const GameData& data);

}  // namespace scenes
