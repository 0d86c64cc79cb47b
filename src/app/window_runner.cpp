// The windowed frame loop: real frame times, a frame cap, an optional game-time limit.
#include "app/window_runner.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "app/won_run.h"
#include "platform/engine/application.h"

namespace app {

namespace {

// Frame steps are whole multiples of this, so a recorded run's steps are short and exact.
constexpr double kStepQuantum = 1.0 / 8192.0;

}  // namespace

RunStats runWindowed(platform::World& world, platform::GameWindow& window,
                     const LaunchOptions& options, const BeforeFrame& beforeFrame) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrameBudget = std::chrono::duration<double>(1.0 / kFrameCap);
  RunStats stats;
  const auto started = Clock::now();
  auto frameStart = started;
  double realSeconds = 0.0;
  while (window.pollEvents() && !platform::Application::quitRequested()) {
    // The real time since the start, rounded to the quantum; what rounding holds back now goes
    // into a later step, so game time keeps up with real time.
    realSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    const double step = std::round((realSeconds - stats.simSeconds) / kStepQuantum) * kStepQuantum;
    if (beforeFrame) beforeFrame(stats.simSeconds);
    world.step(static_cast<float>(step));
    keepWonRun();
    window.present();
    ++stats.frames;
    stats.simSeconds += step;
    if (options.seconds > 0.0 && stats.simSeconds >= options.seconds) break;
    frameStart += std::chrono::duration_cast<Clock::duration>(kFrameBudget);
    if (frameStart > Clock::now()) {
      std::this_thread::sleep_until(frameStart);
    } else {
      frameStart = Clock::now();  // running late: do not try to catch up
    }
  }
  stats.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  return stats;
}

}  // namespace app
