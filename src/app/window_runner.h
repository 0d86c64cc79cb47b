// Runs the frame loop in a window, capped at 120 frames per second, until it is closed.
#pragma once

#include "app/launch_options.h"
#include "app/run_stats.h"
#include "platform/engine/world.h"
#include "platform/video/game_window.h"

namespace app {

inline constexpr int kFrameCap = 120;

RunStats runWindowed(platform::World& world, platform::GameWindow& window,
                     const LaunchOptions& options);

}  // namespace app
