// Runs the frame loop in a window, capped at 120 frames per second, until it is closed.
#pragma once

#include "app/frame_shots.h"
#include "app/headless_runner.h"
#include "app/launch_options.h"
#include "app/run_stats.h"
#include "platform/engine/world.h"
#include "platform/video/game_window.h"

namespace app {

inline constexpr int kFrameCap = 120;

// `beforeFrame` (a script) runs before each frame; the frame steps are real time, quantised. The
// frames `shots` ask for are kept as they are drawn.
RunStats runWindowed(platform::World& world, platform::GameWindow& window,
                     const LaunchOptions& options, const BeforeFrame& beforeFrame = {},
                     FrameShots* shots = nullptr);

}  // namespace app
