// Runs the chosen scene for a while in fixed steps, draws one frame and keeps it as a PNG.
#pragma once

#include "app/headless_runner.h"
#include "app/launch_options.h"
#include "app/run_stats.h"
#include "platform/engine/world.h"
#include "platform/render/renderer.h"
#include "platform/video/game_window.h"

namespace app {

// The exit code: 0 once the file is written, 1 when it could not be (logged). `beforeFrame`, when
// given, runs before each frame as in a headless run.
int runScreenshot(platform::World& world, platform::GameWindow& window,
                  platform::Renderer& renderer, const LaunchOptions& options, RunStats& stats,
                  const BeforeFrame& beforeFrame = {});

}  // namespace app
