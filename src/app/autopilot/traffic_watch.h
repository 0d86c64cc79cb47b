// The AI ships as a player sees them: where each is, where its route or its shuttle lane takes it
// over the next seconds, and how close a course would come to them.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/autopilot/border_map.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/tween_path.h"

namespace platform {
class GameObject;
}

namespace app {

// The least gap a course keeps to the traffic, and how the ship it comes closest to moves.
struct Clearance {
  float gap = 0.0f;  // negative means a touch
  platform::Vector3 shipVelocity{0.0f};
  float closeAfter = 0.0f;  // how far the boat goes before it first comes within the margin
};

class TrafficWatch {
 public:
  static constexpr float kHorizon = 5.0f;  // seconds of forecast
  static constexpr float kStep = 0.2f;     // seconds between forecast points

  // Takes in where every AI ship is and forecasts each one over the horizon, once a forecast
  // step of game time has passed; `dt` is the game time since the last call.
  void observe(float dt);

  // The clearance over the horizon of a boat that starts at `at` with its centre `halfLength`
  // from bow and stern, heading along `forward` at `speed` and changing to `speedAfter`, and
  // where it first comes within `margin` of a ship.
  Clearance clearance(platform::Vector3 at, platform::Vector3 forward, float halfLength,
                      float speed, float speedAfter, float margin = 0.0f) const;

  // The nearest AI ship that is still in play, or nullptr.
  const platform::GameObject* nearest(platform::Vector3 at) const;

  // The middle of each shuttle lane, which the shuttle covers on every run, as a box on the water
  // `keep` more than the shuttle's own reach from the middle either way along the lane: a boat that
  // crosses the lane outside it finds the way clear while the shuttle runs on the far half.
  std::vector<BorderMap::Box> laneMiddles(float keep) const;

  // Where a boat that starts at `at` at `speed`, speeding up to `speedAfter` straight for it,
  // first comes within `reach` of `ship`: the centre of the ship's forecast footprint at the first
  // forecast point the boat can get there by, else at the last one. None for a ship not watched.
  std::optional<platform::Vector3> meeting(const platform::GameObject& ship, platform::Vector3 at,
                                           float speed, float speedAfter, float reach) const;

 private:
  static constexpr int kSamples = static_cast<int>(kHorizon / kStep + 0.5f) + 1;
  // One point more than a course is judged at, for the time since the forecast was made.
  static constexpr int kForecastPoints = kSamples + 1;

  // A ship on the water: a segment with rounded ends `halfWidth` wide.
  struct Footprint {
    platform::Vector3 centre{0.0f};
    platform::Vector3 halfAxis{0.0f};  // from the centre to the end of the segment
  };

  // A route ship: its run along the path tween, tracked from where it is seen.
  struct RouteRun {
    platform::CatmullRomPath path;
    float runSeconds = 1.0f;
    float delayLeft = 0.0f;  // before the first run sets off
    float fraction = 0.0f;   // share of the run done
    bool loop = false;
  };

  // A shuttle: its place along the lane, the ends it eases toward and its turn-back triggers.
  struct Lane {
    platform::Vector3 axis{0.0f};  // the lane's +z on the water
    float at = 0.0f;               // the shuttle's place along the lane
    float startEnd = 0.0f;         // heading back, it eases toward this place
    float finalEnd = 0.0f;         // heading out, toward this one
    float turnBack = 0.0f;         // entering the trigger here sends it back
    float turnOut = 0.0f;          // entering this one sends it out again
    float reach = 0.0f;            // from the shuttle's centre to a trigger it touches
    bool headingBack = false;
  };

  enum class Kind { Drifting, Route, Shuttle };

  struct Ship {
    platform::Ref<platform::GameObject> object;
    Kind kind = Kind::Drifting;
    Footprint now;
    float halfWidth = 0.0f;
    platform::Vector3 velocity{0.0f};
    RouteRun route;
    Lane lane;
    std::array<Footprint, kForecastPoints> forecast;
  };

  static Footprint footprintOf(const platform::GameObject& object, float& halfWidth);
  static void startTracking(Ship& ship, const platform::GameObject& object);
  static void followRoute(RouteRun& run, platform::Vector3 position, float dt);
  static void forecastRoute(Ship& ship);
  static void forecastLane(Ship& ship);
  static void forecastDrift(Ship& ship);

  std::vector<Ship> ships_;
  bool looked_ = false;
  float age_ = 0.0f;  // game seconds since the forecast was made
};

}  // namespace app
