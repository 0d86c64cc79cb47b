// The game's random source: deterministic for a given seed.
#pragma once

#include <cstdint>

namespace platform {

class Random {
 public:
  static void setSeed(std::uint64_t seed);
  // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // Number in [minInclusive, maxInclusive].
  static float range(float minInclusive, float maxInclusive);
  // Number in [0, 1].
  static float value();
};

}  // namespace platform
