// The piers, told apart by colour: green at the pickup, orange at the drop, down to the marks of
// their docking areas on the water.
#pragma once

#include "platform/engine/game_object.h"
#include "scenes/data/level_data.h"

namespace scenes {

// Draws the pier on its deck object and marks the docking area on its area object.
void attachPierArt(platform::GameObject& deck, platform::GameObject& area, const PierData& pier,
                   bool pickup, float waterLevel);

}  // namespace scenes
