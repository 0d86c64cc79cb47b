// Runs the chosen scene for a while in fixed steps, draws one frame and keeps it as a PNG.
#pragma once

#include "app/frame_shots.h"
#include "app/headless_runner.h"
#include "app/launch_options.h"
#include "app/run_stats.h"
#include "platform/engine/world.h"
#include "platform/render/renderer.h"
#include "platform/video/game_window.h"

namespace app {

// The exit code: 0 once the file is written, 1 when it or one of `shots` could not be (logged).
// `beforeFrame`, when given, runs before each frame as in a headless run; the frames `shots` ask
// for are drawn and kept on the way. A quit (a script's) ends the run early with its frame kept.
int runScreenshot(platform::World& world, platform::GameWindow& window,
                  platform::Renderer& renderer, const LaunchOptions& options, RunStats& stats,
                  const BeforeFrame& beforeFrame = {}, FrameShots* shots = nullptr);

}  // namespace app
