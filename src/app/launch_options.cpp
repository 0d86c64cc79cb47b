// Command-line parsing with CLI11; a bad option is a clear message and exit code 2.
#include "app/launch_options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <tuple>
#include <utility>

#include "platform/core/resource_folder.h"

namespace app {

namespace {

constexpr int kMinimumSide = 16;
constexpr int kMaximumSide = 8192;

// "1280x720" as two whole numbers; {0, 0} when it is not that.
std::pair<int, int> parseSize(const std::string& text) {
  int width = 0;
  int height = 0;
  char x = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x')
    return {0, 0};
  return {width, height};
}

const CLI::Validator sizeText(
    [](std::string& text) -> std::string {
      const auto [w, h] = parseSize(text);
      if (w < kMinimumSide || h < kMinimumSide || w > kMaximumSide || h > kMaximumSide) {
        return "expected WIDTHxHEIGHT, each " + std::to_string(kMinimumSide) + " to " +
               std::to_string(kMaximumSide) + " pixels, such as 1280x720";
      }
      return {};
    },
    "WIDTHxHEIGHT");

// An http or https address, as --backend takes.
std::string httpAddress(const std::string& text) {
  if (text.starts_with("http://") || text.starts_with("https://")) return {};
  return "must be an http:// or https:// address";
}

// A link is one line of printable text.
std::string deepLinkText(const std::string& text) {
  constexpr std::size_t kMaxLink = 4096;
  if (text.empty() || text.size() > kMaxLink) return "must be 1 to 4096 characters";
  for (const unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return "must hold no control characters";
  }
  return {};
}

}  // namespace

ParseOutcome parseCommandLine(int argc, char** argv) {
  CLI::App cli{"Sats Ferry: steer a passenger ferry through twenty harbour levels and earn sats.",
               "satsferry"};
  LaunchOptions options;
  const std::filesystem::path resources = platform::resourceFolder();
  options.configFile = resources / "config" / "game.toml";
  std::string dataDir;
  std::string gameDataDir = resources / "data";
  std::string adsConfig = resources / "config" / "ads.toml";
  std::string report;
  std::string script;

  auto* headless = cli.add_flag("--headless", options.headless, "Run with no window, audio or GPU");
  cli.add_option("--seconds", options.seconds,
                 "Game-time limit in seconds (headless default: 60; a window runs until closed)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--dt", options.dt, "Fixed frame time of a headless run, in seconds")
      ->check(CLI::Range(0.0001, 1.0 / 3.0));
  cli.add_option("--seed", options.seed, "Seed of the game's random source");
  cli.add_option("--data-dir", dataDir,
                 "Folder of the settings store, the embedded server's database and the logs");
  cli.add_option("--game-data", gameDataDir, "Folder of the boat and level files")
      ->capture_default_str()
      ->check(CLI::ExistingDirectory);
  cli.add_option("--report", report, "Print a summary on stdout at exit")
      ->check(CLI::IsMember({"json"}));
  auto* level =
      cli.add_option("--level", options.level, "Start in this level (1-20), skipping the menus")
          ->check(CLI::Range(1, 20));
  cli.add_option("--ship", options.ship, "Sail this ship (1-10) in the --level (default: 1)")
      ->check(CLI::Range(1, 10))
      ->needs(level);
  cli.add_option("--script", script, "Timed input: \"<seconds> <action> [args]\" per line")
      ->check(CLI::ExistingFile);
  std::string autopilot;
  cli.add_option("--autopilot", autopilot,
                 "Let the built-in driver play the --level: win, pickup, ram or drop-early "
                 "(a --script hands a level to it with an \"autopilot GOAL\" line instead)")
      ->check(CLI::IsMember({"win", "pickup", "ram", "drop-early"}))
      ->needs(level);
  std::string screenshot;
  std::string size;
  auto* shot = cli.add_option("--screenshot", screenshot,
                              "Draw the scene into this PNG file after --after seconds, then exit")
                   ->excludes(headless);
  cli.add_option("--scene", options.scene, "Open this scene first (with --screenshot)")
      ->needs(shot)
      ->excludes(level);
  cli.add_option("--after", options.screenshotAfter,
                 "Game seconds to run before the screenshot (default: 1)")
      ->check(CLI::Range(0.0, 3600.0))
      ->needs(shot);
  cli.add_option("--size", size, "Size of the screenshot, WIDTHxHEIGHT (default: 1280x720)")
      ->check(sizeText)
      ->needs(shot);

  cli.add_option("--ads-config", adsConfig, "Settings of the ads (TOML)")->capture_default_str();
  std::string notify;
  auto* notifyOption = cli.add_option("--notify", notify,
                                      "Hand a push notification's extra data (a JSON object) to "
                                      "the running game, or start with it");
  cli.add_flag("--foreground", options.notifyForeground,
               "The notification came while the game was in the foreground")
      ->needs(notifyOption);

  cli.add_option("--config", options.configFile, "Settings of the rewards (TOML)")
      ->capture_default_str();
  cli.add_option("--backend", options.backend,
                 "Use the rewards server at this address instead of the embedded one")
      ->check(httpAddress);
  cli.add_option("--deep-link", options.deepLink,
                 "Hand this link to the running game, or start the game with it")
      ->check(deepLinkText);
  cli.add_option("--redirect-url", options.redirectUrl,
                 "Come back from the wallet login to this address instead of the configured one")
      ->check(httpAddress);
  cli.add_option("--wallet", options.walletUrl,
                 "Log in to the wallet provider at this address instead of the configured one")
      ->check(httpAddress);
  cli.add_option("--wallet-client-id", options.walletClientId,
                 "The game's client id at that wallet provider instead of the configured one");

  cli.add_flag("--build-id", options.printBuildId, "Print the id of this build and exit");
  std::string verify;
  cli.add_option("--verify-run", verify,
                 "Replay the level run recorded in FILE (- for stdin) headless and print the "
                 "verdict as one JSON line");
  std::string recordTo;
  cli.add_option("--record-to", recordTo,
                 "At exit, write the record of the last won level run (base64) to this file (- for "
                 "stdout)");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e, std::cout, std::cerr);
    return {std::nullopt, code == 0 ? 0 : kUsageError};
  }
  if (!autopilot.empty() && !script.empty()) {
    std::cerr << "--autopilot does not go with --script: the script hands the level to the "
                 "autopilot with a line such as \"0 autopilot "
              << autopilot << "\"\n";
    return {std::nullopt, kUsageError};
  }
  options.seedGiven = cli.count("--seed") > 0;
  if (options.headless && options.seconds <= 0.0) options.seconds = kDefaultHeadlessSeconds;
  options.dataDir = dataDir.empty() ? defaultDataDir() : std::filesystem::path(dataDir);
  options.gameDataDir = gameDataDir;
  options.adsConfigFile = adsConfig;
  if (cli.count("--notify") > 0) options.notify = notify;
  options.reportJson = report == "json";
  options.scriptFile = script;
  if (cli.count("--verify-run") > 0) options.verifyRun = verify;
  options.recordTo = recordTo;
  if (!autopilot.empty()) options.autopilot = autopilotGoalNamed(autopilot);
  options.screenshotFile = screenshot;
  if (!size.empty()) std::tie(options.width, options.height) = parseSize(size);
  return {options, 0};
}

std::filesystem::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "satsferry";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "satsferry";
  }
  return std::filesystem::current_path() / "satsferry-data";
}

}  // namespace app
