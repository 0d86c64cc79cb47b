// What the command line asked for, as typed values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "app/autopilot/autopilot_goal.h"

namespace app {

struct LaunchOptions {
  bool headless = false;
  double seconds = 0.0;  // game-time limit; 0 = none for a window, kDefaultHeadlessSeconds headless
  double dt = 0.02;      // fixed frame time of a headless run
  std::uint64_t seed = 1;
  bool seedGiven = false;
  std::filesystem::path dataDir;
  std::filesystem::path gameDataDir;  // the boat and level files
  bool reportJson = false;
  int level = 0;  // 1 to 20: start in that level, skipping the menus; 0 = from the start scene
  int ship = 1;   // 1 to 10, with `level`
  std::filesystem::path scriptFile;        // timed input of a headless run; empty = none
  std::optional<AutopilotGoal> autopilot;  // the built-in driver plays the --level
  std::filesystem::path screenshotFile;    // draw one frame into this PNG and exit; empty = none
  std::string scene;                       // scene to open first; empty = the start scene
  double screenshotAfter = 1.0;            // game seconds before the screenshot is taken
  int width = 1280;                        // window or screenshot size, pixels
  int height = 720;
  std::filesystem::path configFile;      // the rewards' settings (TOML)
  std::string backend;                   // rewards server address; empty = the embedded one
  std::string deepLink;                  // a link to hand over, or to start with
  std::string redirectUrl;               // the wallet login's return address; empty = configured
  std::string walletUrl;                 // the wallet provider's address; empty = configured
  std::string walletClientId;            // the game's client id there; empty = configured
  std::filesystem::path adsConfigFile;   // the ad layer's settings (TOML)
  std::optional<std::string> notify;     // a push notification's extra data (JSON)
  bool notifyForeground = false;         // it came while the game was in the foreground
  bool printBuildId = false;             // print the build id and exit
  std::optional<std::string> verifyRun;  // replay this record ("-": stdin) and print the verdict
  std::filesystem::path recordTo;        // write the last won level run here at exit; empty = no
};

// A headless run with no limit of its own stops after this much game time.
inline constexpr double kDefaultHeadlessSeconds = 60.0;

// Exit code of a run that could not start because of its command line.
inline constexpr int kUsageError = 2;

struct ParseOutcome {
  std::optional<LaunchOptions> options;  // empty: exit with `exitCode` (help printed, or an error)
  int exitCode = 0;
};

ParseOutcome parseCommandLine(int argc, char** argv);

// The user's data folder: $XDG_DATA_HOME/satsferry, else ~/.local/share/satsferry.
std::filesystem::path defaultDataDir();

}  // namespace app
