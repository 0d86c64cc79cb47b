// The harbour behind the menu: sea, sky, quay, lighthouse, the rocking boat and the drifting
// camera with its three viewpoints.
#pragma once

#include "menus/MenuCamAnim.h"
#include "scenes/data/game_data.h"

namespace scenes {

// Shows the boat last chosen (the first before any choice) from `data`; the menu camera it returns
// frames the boat where the menu's layout leaves room.
menus::MenuCamAnim& buildMenuBackdrop(const GameData& data);

}  // namespace scenes
