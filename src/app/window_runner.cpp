// The windowed frame loop: real frame times, a frame cap, an optional game-time limit.
#include "app/window_runner.h"

#include <chrono>
#include <thread>

#include "app/real_time_steps.h"
#include "app/run_report.h"
#include "app/won_run.h"
#include "platform/engine/application.h"
#include "state/PlayerSettings.h"

namespace app {

RunStats runWindowed(platform::World& world, platform::GameWindow& window,
                     const LaunchOptions& options, const BeforeFrame& beforeFrame,
                     FrameShots* shots) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kFrameBudget = std::chrono::duration<double>(1.0 / kFrameCap);
  RunStats stats;
  RealTimeSteps steps;
  const auto started = Clock::now();
  auto frameStart = started;
  forgetWin();
  while (window.pollEvents() && !platform::Application::quitRequested()) {
    const double step = steps.next(std::chrono::duration<double>(Clock::now() - started).count());
    if (beforeFrame) beforeFrame(stats.simSeconds);
    world.step(static_cast<float>(step));
    if (shots && shots->due()) shots->captureDue();
    watchForWin();
    keepWonRun();
    window.present();
    state::PlayerSettings::KeepDisplayChoice();
    ++stats.frames;
    stats.simSeconds = steps.gameSeconds();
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
