// The level templates: one level's harbour, piers, rings and traffic made from its level data.
#pragma once

#include "level/LevelState.h"
#include "platform/engine/prefab.h"
#include "scenes/data/level_data.h"

namespace scenes {

// Builds the root "Level_NN" with: "Level" (water, walls, land), the "Border" strips, the
// piers tagged "PICKUP" and "DROP" with their docking areas "PickupArea" and "DropArea", the
// figures ("Passenger", "DropChar") and their walk targets ("PickInPos", "DropPos"), the
// "Target", the rings tagged "Ring", the AI ships tagged "AI_SHIP" with their routes and wake-up
// volumes, the shuttles with their "Wp1" / "Wp2" turn-back triggers, and the guide path
// "Path1"... tagged "Path".
// Its level parts share `state`.
platform::Prefab makeLevelPrefab(const LevelData& level, level::LevelState& state);

}  // namespace scenes
