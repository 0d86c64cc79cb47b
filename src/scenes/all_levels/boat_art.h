// The player's boats drawn from their boat data: hull, deck, cabin, wheelhouse, funnels, mast.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/render/mesh.h"
#include "scenes/data/boat_data.h"

namespace scenes {

// The whole boat as one mesh in its frame (origin on the waterline amidships, +z ahead).
platform::SharedMesh boatMesh(const BoatData& boat);

// Draws the boat on its "Model" node, and the door frame and gangway on their nodes.
void attachBoatArt(const BoatData& boat, platform::GameObject& model,
                   platform::GameObject& doorFrame, platform::GameObject& gangway);

}  // namespace scenes
