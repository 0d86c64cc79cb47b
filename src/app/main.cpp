// satsferry: the game, in a window or headless.
#include <iostream>
#include <optional>
#include <variant>
#include <vector>

#include "ads/MaxSdk.h"
#include "ads/ad_layer.h"
#include "app/frame_shots.h"
#include "app/headless_runner.h"
#include "app/launch_options.h"
#include "app/level_start.h"
#include "app/link_listener.h"
#include "app/rewards_runtime.h"
#include "app/run_report.h"
#include "app/screenshot_runner.h"
#include "app/script_player.h"
#include "app/verify_command.h"
#include "app/window_runner.h"
#include "level/replay/run_recorder.h"
#include "menus/daily/game_data_folder.h"
#include "menus/menu_links.h"
#include "notifications/notification_payload.h"
#include "notifications/weekly_reminder.h"
#include "platform/audio/mixer_output.h"
#include "platform/core/build_id.h"
#include "platform/core/launch_arguments.h"
#include "platform/core/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/input/sdl_input_pump.h"
#include "platform/ipc/deep_links.h"
#include "platform/ipc/local_channel.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/settings/open_settings_store.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/ui_system.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/scene_catalog.h"
#include "state/PlayerSettings.h"

int main(int argc, char** argv) {
  platform::LaunchArguments arguments(argc, argv);
  const app::ParseOutcome parsed = app::parseCommandLine(arguments.argc(), arguments.argv());
  if (!parsed.options) return parsed.exitCode;
  const app::LaunchOptions& options = *parsed.options;
  if (options.printBuildId) {
    std::cout << platform::buildId() << std::endl;
    return 0;
  }
  if (options.verifyRun) return app::runVerifier(*options.verifyRun, options.gameDataDir);

  // A link for a game already running goes to it; with none running, this start takes it.
  if (!options.deepLink.empty() && !options.headless &&
      platform::sendLocalMessage(platform::gameSocketPath(), app::LinkListener::kDeepLink,
                                 options.deepLink)) {
    return 0;
  }
  auto rewardsSettings = rewards::loadRewardsSettings(options.configFile);
  if (const auto* error = std::get_if<std::string>(&rewardsSettings)) {
    std::cerr << "satsferry: " << *error << "\n";
    return app::kUsageError;
  }
  auto menuLinks = menus::loadMenuLinks(options.configFile);
  if (const auto* error = std::get_if<std::string>(&menuLinks)) {
    std::cerr << "satsferry: " << *error << "\n";
    return app::kUsageError;
  }
  menus::setMenuLinks(std::get<menus::MenuLinks>(std::move(menuLinks)));

  // --autopilot plays as a script of its drive.
  std::optional<app::ScriptPlayer> script;
  app::FrameShots shots;
  if (options.autopilot) {
    std::vector<app::script::Step> steps{{0.0, 0, app::script::AutopilotDrive{*options.autopilot}}};
    // A window's report is of the drive: the run ends when the level is won or failed.
    if (!options.headless && options.reportJson && options.screenshotFile.empty()) {
      steps.push_back({0.0, 0, app::script::Quit{}});
    }
    script.emplace(std::move(steps));
  } else if (!options.scriptFile.empty()) {
    app::script::Parsed steps = app::script::load(options.scriptFile);
    if (!steps.error.empty()) {
      std::cerr << "satsferry: " << steps.error << "\n";
      return app::kUsageError;
    }
    for (const auto& step : steps.steps) {
      if (options.headless && std::holds_alternative<app::script::Screenshot>(step.action)) {
        std::cerr << "satsferry: " << options.scriptFile.string() << ":" << step.line
                  << ": a screenshot needs drawn frames: run with --screenshot or in a window, "
                     "not --headless\n";
        return app::kUsageError;
      }
    }
    script.emplace(std::move(steps.steps), &shots);
  }

  std::optional<notifications::PushNotificator::AdditionalData> notification;
  if (options.notify) {
    auto payload = notifications::parsePayload(*options.notify);
    if (const auto* error = std::get_if<std::string>(&payload)) {
      std::cerr << "satsferry: --notify: " << *error << "\n";
      return app::kUsageError;
    }
    notification = std::get<notifications::PushNotificator::AdditionalData>(std::move(payload));
    // A game already running takes it; with none running, this start handles it.
    if (!options.headless &&
        platform::sendLocalMessage(
            platform::gameSocketPath(), app::LinkListener::kNotification,
            notifications::encodeDelivery(*notification, options.notifyForeground))) {
      return 0;
    }
  }
  auto adSettings = ads::loadAdSettings(options.adsConfigFile);
  if (const auto* error = std::get_if<std::string>(&adSettings)) {
    std::cerr << "satsferry: " << *error << "\n";
    return app::kUsageError;
  }

  Log::setUp(options.dataDir / "logs" / "satsferry.log");
  auto loaded = scenes::loadGameData(options.gameDataDir);
  if (const auto* error = std::get_if<std::string>(&loaded)) {
    Log::error("game data unusable: {}", *error);
    return 1;
  }
  const scenes::GameData& data = std::get<scenes::GameData>(loaded);
  menus::setGameDataFolder(options.gameDataDir);
  platform::Random::setSeed(options.seed);
  // Headless, each level run's seed follows from --seed, so a headless run stays the same; a
  // window gives each run a fresh one.
  if (options.headless) level::RunRecorder::setSeedSource(app::runSeeds(options.seed));
  // Declared before the world, so it outlives every scene that reads or writes settings.
  const auto settings = platform::openSettingsStore(options.dataDir / "settings.sqlite3");
  platform::PlayerPrefs::install(*settings);
  state::PlayerSettings::Load();
  // A screenshot is the window's picture, never the whole screen.
  if (!options.screenshotFile.empty()) platform::DisplayChoice::fullscreen = false;
  if (notification) notifications::deliver(*notification, options.notifyForeground);
  scenes::registerScenes(data);

  platform::World world;
  platform::UiSystem ui;
  world.addSystem(ui);
  platform::PhysicsWorld physics(world);
  ads::MaxSdk::SetUnattended(options.headless);
  ads::createAdLayer(std::get<ads::AdSettings>(adSettings));
  platform::DeepLinks::setLaunchAddress(options.deepLink);
  auto& rewardsConfig = std::get<rewards::RewardsSettings>(rewardsSettings);
  if (!options.redirectUrl.empty()) rewardsConfig.redirectUrl = options.redirectUrl;
  if (!options.walletUrl.empty()) rewardsConfig.walletBaseUrl = options.walletUrl;
  if (!options.walletClientId.empty()) rewardsConfig.clientId = options.walletClientId;
  auto rewards =
      app::RewardsRuntime::start({options.dataDir, rewardsConfig, options.backend, {}, {}}, world);
  if (const auto* error = std::get_if<std::string>(&rewards)) {
    Log::error("{}; no sats this run", *error);
  }
  if (options.level > 0) {
    app::startInLevel(options);
    world.openScene(scenes::kAllLevelsScene);
  } else if (!options.scene.empty()) {
    if (!world.openScene(options.scene)) {
      std::cerr << "satsferry: no scene named \"" << options.scene << "\"\n";
      return app::kUsageError;
    }
  } else {
    world.openScene(scenes::kStartScene);
  }
  app::RunStats stats;
  // The script plays the frames of a headless run and of a screenshot alike.
  app::BeforeFrame beforeFrame;
  if (script) beforeFrame = [&script](double simSeconds) { script->beforeFrame(simSeconds); };
  if (options.headless) {
    stats = app::runHeadless(world, options, beforeFrame);
  } else {
    auto window = platform::GameWindow::open("Sats Ferry", options.width, options.height);
    if (!window) return 1;
    auto renderer = platform::Renderer::create(*window);
    if (!renderer) return 1;
    world.addSystem(*renderer);
    shots.setCapture([&renderer](const std::filesystem::path& file) {
      return renderer->captureScreenshot(file);
    });
    int exitCode = 0;
    if (!options.screenshotFile.empty()) {
      exitCode = app::runScreenshot(world, *window, *renderer, options, stats, beforeFrame, &shots);
    } else {
      platform::SdlInputPump input;
      app::LinkListener links(world);
      input.attach(*window);
      world.addSystem(input);
      const auto sound = platform::MixerOutput::open();
      stats = app::runWindowed(world, *window, options, beforeFrame, &shots);
      world.removeSystem(input);
      notifications::remindOnClose();
    }
    world.removeSystem(*renderer);
    shots.setCapture({});
    if (exitCode != 0) return exitCode;
  }
  if (auto* running = std::get_if<std::unique_ptr<app::RewardsRuntime>>(&rewards)) {
    // A report counts the sats the server booked, so it waits longer for the last win's replay;
    // a player quitting waits briefly, since a credit not yet answered is sent at the next start.
    (*running)->drain(options.reportJson ? std::chrono::seconds{30} : std::chrono::seconds{3});
  }
  if (options.reportJson) std::cout << app::buildRunReport(stats).dump() << std::endl;
  if (!options.recordTo.empty() && !app::writeLastWonRun(options.recordTo)) return 1;
  return 0;
}
