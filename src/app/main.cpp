// satsferry: the game, in a window or headless.
#include <iostream>

#include "app/headless_runner.h"
#include "app/launch_options.h"
#include "app/run_report.h"
#include "app/window_runner.h"
#include "platform/core/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_catalog.h"

int main(int argc, char** argv) {
  const app::ParseOutcome parsed = app::parseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  const app::LaunchOptions& options = *parsed.options;

  Log::setUp(options.dataDir / "logs" / "satsferry.log");
  platform::Random::setSeed(options.seed);
  scenes::registerScenes();

  platform::World world;
  platform::UiSystem ui;
  world.addSystem(ui);
  world.openScene(scenes::kStartScene);
  app::RunStats stats;
  if (options.headless) {
    stats = app::runHeadless(world, options);
  } else {
    auto window = platform::GameWindow::open("Sats Ferry", 1280, 720);
    if (!window) return 1;
    stats = app::runWindowed(world, *window, options);
  }
  if (options.reportJson) std::cout << app::buildRunReport(stats).dump() << std::endl;
  return 0;
}
