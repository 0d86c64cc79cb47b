// Verified runs per second for autopilot wins of levels 1, 10 and 20 (level 1 also at 1/120 s
// frames): the replay in-process, and the whole `satsferry --verify-run` process with its start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/run_verifier.h"
#include "level/replay/run_record.h"
#include "platform/core/log.h"
#include "scenes/data/game_data.h"
#include "scenes/scene_catalog.h"

namespace {

struct Made {
  std::filesystem::path file;
  std::string text;
  double simSeconds = 0.0;
};

// The record of the autopilot winning `level` at frame time `dt`, made once per process.
const Made& record(int level, const char* dt) {
  static std::map<std::string, Made> made;
  const std::string key = std::to_string(level) + "-" + dt;
  if (auto it = made.find(key); it != made.end()) return it->second;
  const auto folder = std::filesystem::temp_directory_path() / ("bench_replay_" + key);
  std::filesystem::create_directories(folder);
  Made m;
  m.file = folder / "record.txt";
  const std::string command = std::string(SATSFERRY_BINARY) + " --headless --level " +
                              std::to_string(level) + " --autopilot win --seconds 300 --dt " + dt +
                              " --data-dir " + folder.string() + " --record-to " + m.file.string() +
                              " 2>/dev/null";
  if (std::system(command.c_str()) != 0)
    std::fprintf(stderr, "cannot record: %s\n", command.c_str());
  std::ifstream in(m.file);
  std::stringstream text;
  text << in.rdbuf();
  m.text = text.str();
  const auto decoded = level::RunRecord::decode(m.text);
  if (const auto* r = std::get_if<level::RunRecord>(&decoded)) m.simSeconds = r->simSeconds();
  return made.emplace(key, std::move(m)).first->second;
}

const char* dtOf(int index) {
  return index == 1 ? "0.008333333" : "0.02";
}

void counters(benchmark::State& state, double simSeconds) {
  state.counters["runs_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x_real_time"] = benchmark::Counter(
      simSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void InProcess(benchmark::State& state) {
  static const bool registered = [] {
    Log::setUp();
    spdlog::set_level(spdlog::level::warn);
    // The scene builders keep a reference to the data.
    static const auto data = scenes::loadGameData(SATSFERRY_GAME_DATA_DIR);
    scenes::registerScenes(std::get<scenes::GameData>(data));
    return true;
  }();
  (void)registered;
  const Made& m = record(static_cast<int>(state.range(0)), dtOf(static_cast<int>(state.range(1))));
  for (auto _ : state) {
    const nlohmann::json verdict = app::verifyRun(m.text);
    if (verdict["verdict"] != "won") state.SkipWithError(verdict.dump().c_str());
  }
  counters(state, m.simSeconds);
}

void VerifyProcess(benchmark::State& state) {
  const Made& m = record(static_cast<int>(state.range(0)), dtOf(static_cast<int>(state.range(1))));
  const std::string command =
      std::string(SATSFERRY_BINARY) + " --verify-run " + m.file.string() + " 2>/dev/null";
  for (auto _ : state) {
    FILE* out = popen(command.c_str(), "r");
    char line[512] = {};
    const bool read = out && std::fgets(line, sizeof line, out);
    if (out) pclose(out);
    if (!read || std::string(line).find("\"won\"") == std::string::npos) {
      state.SkipWithError("the verifier did not answer won");
    }
  }
  counters(state, m.simSeconds);
}

void Levels(benchmark::internal::Benchmark* b) {
  b->Args({1, 0})->Args({10, 0})->Args({20, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(InProcess)->Apply(Levels);
// The child process runs outside this one's CPU time: its rates are by the clock.
BENCHMARK(VerifyProcess)->Apply(Levels)->UseRealTime();
BENCHMARK_MAIN();
