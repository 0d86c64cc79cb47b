// The harbour's land, drawn on its blocks: quay walls with the town behind, breakwaters with
// beacons, islands with trees, and buoys round the shoals.
#pragma once

#include "platform/engine/game_object.h"
#include "scenes/data/level_data.h"

namespace scenes {

// Draws `block` on its object (placed at the box's centre). The water lies towards the level's
// middle; with `town`, a quay gets a town on the land behind it.
void attachLandArt(platform::GameObject& object, const LandBlock& block, const LevelData& level,
                   bool town);

// Buoys round a shoal's border strip.
void attachShoalArt(platform::GameObject& border, const BoxData& shoal, float waterLevel);

}  // namespace scenes
