// The boat templates: a player's boat made from its boat data.
#pragma once

#include "level/LevelState.h"
#include "platform/engine/prefab.h"
#include "scenes/data/boat_data.h"

namespace scenes {

// Builds the boat tagged "Vehicle": its body, hull and sensors, drive model and stats, ground
// probes, the rocking "Bobble" model with the door, seats and pilot, the camera anchors, the
// guide "Arrow" and the wake.
// Its level parts share `state`.
platform::Prefab makeBoatPrefab(const BoatData& boat, level::LevelState& state);

}  // namespace scenes
