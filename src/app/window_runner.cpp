// The windowed frame loop: real frame times, a frame cap, an optional game-time limit.
#include "app/window_runner.h"

#include <chrono>
#include <thread>

#include "platform/engine/application.h"

namespace app {

RunStats runWindowed(platform::World& world, platform::GameWindow& window,
                     const LaunchOptions& options) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrameBudget = std::chrono::duration<double>(1.0 / kFrameCap);
  RunStats stats;
  const auto started = Clock::now();
  auto frameStart = started;
  auto previous = started;
  while (window.pollEvents() && !platform::Application::quitRequested()) {
    const auto now = Clock::now();
    const double dt = std::chrono::duration<double>(now - previous).count();
    previous = now;
    world.step(static_cast<float>(dt));
    window.present();
    ++stats.frames;
    stats.simSeconds += dt;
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
