// Runs the frame loop with a fixed frame time and no window until the game-time limit.
#pragma once

#include "app/launch_options.h"
#include "app/run_stats.h"
#include "platform/engine/world.h"

namespace app {

RunStats runHeadless(platform::World& world, const LaunchOptions& options);

}  // namespace app
