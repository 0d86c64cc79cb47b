// The shallows round the land as a player sees them on the water: boxes the boat's bow must not
// enter, and a way round the one that stands between the boat and where it heads.
#pragma once

#include <vector>

#include "platform/engine/math.h"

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
  explicit BorderMap(std::vector<Box> boxes) : boxes_(std::move(boxes)) {}
  BorderMap() = default;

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

}  // namespace app
