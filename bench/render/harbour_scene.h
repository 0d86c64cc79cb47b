// A busy harbour built from the renderer's parts: about 300 objects, the sea, a wake and a HUD.
#pragma once

namespace bench {

struct HarbourScene {
  int staticObjects = 0;
  int movingObjects = 0;
};

// Builds the scene in the current world; moving objects turn and sail in their Update.
HarbourScene buildHarbourScene();

}  // namespace bench
