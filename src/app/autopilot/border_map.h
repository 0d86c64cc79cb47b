// The shallows round the land as a player sees them on the water: boxes the boat's bow must not
// enter, a way round the one that stands between the boat and where it heads, and the shortest
// way through all of them.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/math.h"

namespace platform {
class GameObject;
}

namespace app {

class BorderMap {
 public:
  // A box on the water, given by its corners.
  struct Box {
    platform::Vector2 min{0.0f};
    platform::Vector2 max{0.0f};
  };

  // Reads the level's "Border" boxes.
  static BorderMap ofScene();
  // The upright box round the box collider of `object` on the water, if it has one.
  static std::optional<Box> footprintOf(const platform::GameObject& object);
  explicit BorderMap(std::vector<Box> boxes) : boxes_(std::move(boxes)) {}
  BorderMap() = default;

  const std::vector<Box>& boxes() const { return boxes_; }

  // Whether `p` lies within `margin` of a box.
  bool inside(platform::Vector3 p, float margin) const;

  // Whether the segment from `from` to `to` passes within `margin` of a box that `from` is not
  // already inside.
  bool blocked(platform::Vector3 from, platform::Vector3 to, float margin) const;

  // Where to head for on the way from `from` to `to` that keeps `margin` from every box: `to`
  // itself when the way is clear, or when `to` lies in the shallows; else the corner of the first
  // box in the way that makes the shorter way round.
  platform::Vector3 wayTo(platform::Vector3 from, platform::Vector3 to, float margin) const;

 private:
  std::vector<Box> boxes_;
};

// The shortest ways through a map's boxes that keep a margin from them: straight where the water
// is open, else from corner to corner round the boxes.
class RouteFinder {
 public:
  RouteFinder() = default;
  // Places a waypoint off each corner of every box, a little more than `margin` out, and finds
  // which of them see each other.
  RouteFinder(BorderMap map, float margin);

  // The point to head for first on the shortest way from `from` to `to`: `to` itself when the way
  // there is clear, else a waypoint; none when no way leads there. Where `from` or `to` lies
  // within the margin of a box, only the box itself stands in the way out or in; where it lies in
  // the box, nothing does.
  std::optional<platform::Vector3> next(platform::Vector3 from, platform::Vector3 to) const;

  // Whether the way straight from `from` to `to` is clear, by the same rule.
  bool clear(platform::Vector3 from, platform::Vector3 to) const;

  const BorderMap& map() const { return map_; }
  float margin() const { return margin_; }

 private:
  BorderMap map_;
  float margin_ = 0.0f;
  std::vector<platform::Vector3> waypoints_;
  std::vector<float> legs_;  // waypoint i to j at i * size + j; negative where the way is blocked
};

}  // namespace app
