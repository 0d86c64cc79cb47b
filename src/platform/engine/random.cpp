// A 64-bit Mersenne Twister mapped to ranges by hand, so a seed gives the same game everywhere.
#include "platform/engine/random.h"

#include <random>

namespace platform {

namespace {

std::mt19937_64& engine() {
  static std::mt19937_64 generator(20261223);
  return generator;
}

}  // namespace

void Random::setSeed(std::uint64_t seed) { engine().seed(seed); }

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                        minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(engine()() % span));
}

float Random::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
  // 24 random bits over 2^24 - 1 give [0, 1] with both ends reachable.
  return static_cast<float>(engine()() >> 40) / static_cast<float>((1u << 24) - 1);
}

}  // namespace platform
