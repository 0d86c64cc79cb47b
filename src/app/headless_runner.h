// Runs the frame loop with a fixed frame time and no window until the game-time limit.
#pragma once

#include <functional>

#include "app/launch_options.h"
#include "app/run_stats.h"
#include "platform/engine/world.h"

namespace app {

// Called before each frame with the simulated time that frame starts at.
using BeforeFrame = std::function<void(double simSeconds)>;

RunStats runHeadless(platform::World& world, const LaunchOptions& options,
                     const BeforeFrame& beforeFrame = {});

}  // namespace app
