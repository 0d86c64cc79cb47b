// Runs the game binary headless in a fresh data folder and collects its exit code, report and
// errors.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app_test {

struct GameRun {
  int exitCode = -1;
  std::string out;
  std::string err;
  nlohmann::json report;  // stdout parsed as JSON, or null
};

class GameProcess {
 public:
  GameProcess();  // a data folder of its own
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Writes `text` into a file of the data folder and returns its path.
  std::filesystem::path writeScript(const std::string& text,
                                    const std::string& name = "script.txt");
  // Runs `satsferry --data-dir <folder> <args...>`.
  GameRun run(const std::vector<std::string>& args);

 private:
  std::filesystem::path folder_;
};

}  // namespace app_test
