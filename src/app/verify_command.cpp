// The verifier's process: no settings file, server, window or audio; logs on stderr only.
#include "app/verify_command.h"

#include <fstream>
#include <iostream>

#include "app/run_verifier.h"
#include "app/won_run.h"
#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "scenes/data/game_data.h"
#include "scenes/scene_catalog.h"

namespace app {

int runVerifier(const std::string& file, const std::filesystem::path& gameDataDir) {
  Log::setUp();
  std::string text;
  if (file == "-") {
    text = readRecordText(std::cin);
  } else {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cout
          << nlohmann::json{{"verdict", "refused"}, {"reason", "The record is not readable"}}.dump()
          << std::endl;
      Log::warning("cannot open the record {}", file);
      return 0;
    }
    text = readRecordText(in);
  }
  auto loaded = scenes::loadGameData(gameDataDir);
  if (const auto* error = std::get_if<std::string>(&loaded)) {
    Log::error("game data unusable: {}", *error);
    return 1;
  }
  scenes::registerScenes(std::get<scenes::GameData>(loaded));
  std::cout << verifyRun(text).dump() << std::endl;
  return 0;
}

std::function<std::uint64_t()> runSeeds(std::uint64_t seed) {
  // splitmix64: well-spread seeds from consecutive counts.
  return [state = seed]() mutable {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  };
}

bool writeLastWonRun(const std::filesystem::path& file) {
  const auto& run = lastWonRun();
  if (!run) {
    Log::error("no level was won; nothing to write to {}", file.string());
    return false;
  }
  const std::string line = run->encode(platform::secureRandomHex(16)) + "\n";
  if (file == "-") {
    std::cout << line << std::flush;
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << line;
  out.close();
  if (!out) {
    Log::error("cannot write the run record to {}", file.string());
    return false;
  }
  return true;
}

}  // namespace app
