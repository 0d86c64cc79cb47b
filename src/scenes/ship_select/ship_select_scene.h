// The "ShipSelect" scene: the ten boats moored in a row, the ship camera and the store screen.
#pragma once

#include "menus/menu_run.h"
#include "scenes/data/game_data.h"

namespace scenes {

inline constexpr const char* kShipSelectScene = "ShipSelect";

// Object names of the screen's controls, as a script or a test presses them.
namespace ship_select_names {
inline constexpr const char* kSelect = "ShipSelectButton";  // select a sailable boat, or buy it
inline constexpr const char* kNext = "ShipNextButton";
inline constexpr const char* kPrev = "ShipPrevButton";
inline constexpr const char* kBack = "ShipBackButton";
inline constexpr const char* kVideo = "ShipVideoButton";
}  // namespace ship_select_names

// `data` and `run` must outlive the scene.
void buildShipSelect(const GameData& data, menus::MenuRun& run);

}  // namespace scenes
