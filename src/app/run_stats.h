// Counters of one run of the frame loop.
#pragma once

#include <cstdint>

namespace app {

struct RunStats {
  std::uint64_t frames = 0;
  double simSeconds = 0.0;
  double wallMs = 0.0;
};

}  // namespace app
