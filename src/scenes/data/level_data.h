// One level: its harbour, piers, rings, traffic and weather.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "scenes/data/shapes.h"
#include "widgets/json_reader.h"

namespace scenes {

inline constexpr int kLevelCount = 20;
// Guide-path segments are named "Path1" to "Path11".
inline constexpr int kMaxGuideSegments = 11;

struct Weather {
  std::string effect;  // "none", "rain" or "snow"
  platform::Vector3 sky{0.0f}, fog{0.0f}, water{0.0f}, light{1.0f};
  float fogDensity = 0.0f;
};

// Land blocks are solid, on the ground layer, and ringed by a border strip.
struct LandBlock {
  BoxData box;
  std::string kind;  // "breakwater", "quay" or "island": how it is drawn
};

// A pier with its docking area, its figures and the point they walk to.
struct PierData {
  BoxData deck;
  BoxData dock;
  std::vector<platform::Vector3> passengers;
  platform::Vector3 walkTo{0.0f};
};

struct RingData {
  platform::Vector3 position{0.0f};
  float yaw = 0.0f;  // degrees; the ring faces along it
  float diameter = 1.0f;
};

struct Waypoint {
  platform::Vector3 position{0.0f};
  float bank = 0.0f;  // degrees about the ship's long axis, 0 to 360
};

struct AiShipData {
  std::string kind;  // how it is drawn
  platform::Vector3 size{1.0f};
  platform::Vector3 colour{1.0f};
  std::vector<Waypoint> route;
  float patrolSeconds = 1.0f;  // one run of the whole route
  float delaySeconds = 0.0f;   // before the first run
  bool loop = false;
  int maxLoops = 0;  // runs of a looping route before the ship leaves
  std::optional<float> radarRadius;
  BoxData wakeUp;  // the ship takes part in contacts once the boat is inside
};

// A shuttle glides along its lane's local z axis between the turn-back points at +-turnAt,
// heading for the lane's ends at +-ends.
struct ShuttleData {
  platform::Vector3 center{0.0f};
  float yaw = 0.0f;
  float ends = 1.0f;
  float turnAt = 0.5f;
  platform::Vector3 size{1.0f};
  platform::Vector3 colour{1.0f};
};

struct LevelData {
  int number = 0;
  std::string name;
  Weather weather;
  float waterLevel = 0.0f;
  platform::Vector2 boundsMin{0.0f}, boundsMax{0.0f};  // x and z of the walled water area
  float borderMargin = 0.0f;  // width of the border strip along walls and land
  std::vector<LandBlock> land;
  std::vector<BoxData> borders;  // border strips with no land, such as shoals
  PierData pickup;
  PierData drop;
  platform::Vector3 target{0.0f};
  std::vector<RingData> rings;
  std::vector<AiShipData> aiShips;
  std::vector<ShuttleData> shuttles;
  std::vector<BoxData> guidePath;  // segment i is "Path" + (i + 1)
};

// `expectedNumber` is the level the file stands for.
LevelData readLevel(const widgets::JsonReader& level, int expectedNumber);

}  // namespace scenes
