// The scene layers objects are put on, and their names in data files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace widgets {

namespace layers {
inline constexpr int kDefault = 0;        // piers, walls' visible faces
inline constexpr int kIgnoreRaycast = 2;  // trigger volumes: borders, docks, paths, wake-up
inline constexpr int kWater = 4;
inline constexpr int kUi = 5;
inline constexpr int kProps = 8;     // figures and small things, drawn only near the camera
inline constexpr int kTraffic = 9;   // AI ships and shuttles
inline constexpr int kVehicle = 10;  // the player's boat
inline constexpr int kRings = 11;
inline constexpr int kGround = 12;  // land the boat's ground probes look for
}  // namespace layers

// The layer a data file names, or nothing for an unknown name.
std::optional<int> layerNamed(std::string_view name);

}  // namespace widgets
