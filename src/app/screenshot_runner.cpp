// The screenshot run: game time in fixed steps with drawing off, then the one frame that is kept.
#include "app/screenshot_runner.h"

#include <chrono>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/application.h"

namespace app {

int runScreenshot(platform::World& world, platform::GameWindow& window,
                  platform::Renderer& renderer, const LaunchOptions& options, RunStats& stats,
                  const BeforeFrame& beforeFrame, FrameShots* shots) {
  const auto started = std::chrono::steady_clock::now();
  // The last of these frames is drawn; the tolerance keeps 1 s at 0.02 s from becoming 51 frames.
  const auto frames = std::max<std::uint64_t>(
      1, static_cast<std::uint64_t>(std::ceil(options.screenshotAfter / options.dt - 1e-6)));
  bool shotsWritten = true;
  while (stats.frames < frames) {
    if (!window.pollEvents()) {
      Log::warning("the window was closed before the screenshot was taken");
      return 1;
    }
    if (beforeFrame) beforeFrame(static_cast<double>(stats.frames) * options.dt);
    const bool last = stats.frames + 1 == frames || platform::Application::quitRequested();
    const bool asked = shots && shots->due();
    renderer.setDrawing(last || asked);
    world.step(static_cast<float>(options.dt));
    ++stats.frames;
    if (asked) shotsWritten = shots->captureDue() && shotsWritten;
    if (last) break;
  }
  stats.simSeconds = static_cast<double>(stats.frames) * options.dt;
  const bool written = renderer.captureScreenshot(options.screenshotFile) && shotsWritten;
  window.present();
  stats.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return written ? 0 : 1;
}

}  // namespace app
