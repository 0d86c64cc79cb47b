// Runs the frame loop in a window, capped at 120 frames per second, until it is closed.
#pragma once

#include "app/headless_runner.h"
#include "app/launch_options.h"
#include "app/run_stats.h"
#include "platform/engine/world.h"
#include "platform/video/game_window.h"

namespace app {

inline constexpr int kFrameCap = 120;

// `beforeFrame` (a script) runs before each frame; the frame steps are real time, quantised.
RunStats runWindowed(platform::World& world, platform::GameWindow& window,
                     const LaunchOptions& options, const BeforeFrame& beforeFrame = {});

}  // namespace app
