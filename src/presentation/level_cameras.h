// The level's cameras: the main camera with its two controllers and the mini-map in a corner.
#pragma once

#include <cstdint>

#include "level/LevelState.h"
#include "presentation/CameViewManager.h"
#include "presentation/CameraFollow.h"
#include "presentation/CraneCameraControl.h"
#include "presentation/MiniMapHandler.h"

namespace presentation {

struct LevelCameras {
  CameraFollow* view = nullptr;
  CraneCameraControl* swipe = nullptr;
  CameViewManager* manager = nullptr;
  MiniMapHandler* miniMap = nullptr;
};

// Makes the cameras in the current scene; they find the boat tagged "Vehicle" when they start.
// `mapLayers` has bit n set for each layer the mini-map's picture shows.
// The view camera keeps its viewpoint in `state`.
LevelCameras buildLevelCameras(std::uint32_t mapLayers, level::LevelState& state);

}  // namespace presentation
