// The headless frame loop: fixed frame time, as many frames as the time limit holds.
#include "app/headless_runner.h"

#include <chrono>
#include <cmath>

#include "app/run_report.h"
#include "app/won_run.h"
#include "platform/engine/application.h"

namespace app {

namespace {

// Frames a limit holds; the tolerance keeps 2 s at 0.02 s from becoming 101 frames.
std::uint64_t framesFor(double seconds, double dt) {
  return static_cast<std::uint64_t>(std::ceil(seconds / dt - 1e-6));
}

}  // namespace

RunStats runHeadless(platform::World& world, const LaunchOptions& options,
                     const BeforeFrame& beforeFrame) {
  RunStats stats;
  const auto started = std::chrono::steady_clock::now();
  const std::uint64_t frames = framesFor(options.seconds, options.dt);
  forgetWin();
  for (; stats.frames < frames && !platform::Application::quitRequested(); ++stats.frames) {
    if (beforeFrame) beforeFrame(static_cast<double>(stats.frames) * options.dt);
    world.step(static_cast<float>(options.dt));
    watchForWin();
    keepWonRun();
  }
  stats.simSeconds = static_cast<double>(stats.frames) * options.dt;
  stats.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return stats;
}

}  // namespace app
