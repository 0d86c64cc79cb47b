// Level 20 played to its end by the autopilot in the headless game: game seconds per wall second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace {

// Boarding, the course and the leaving sequence of the longest level fit in this much game time.
constexpr const char* kGameSeconds = "420";

nlohmann::json runLevel(const std::filesystem::path& dataDir, const std::string& ship) {
  const std::string command = std::string(SATSFERRY_BINARY) + " --headless --level 20 --ship " +
                              ship + " --autopilot win --seconds " + kGameSeconds +
                              " --report json --data-dir " + dataDir.string() + " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return nlohmann::json::parse(out, nullptr, false);
}

void BM_LevelTwentyAutopilot(benchmark::State& state) {
  const std::string ship = std::to_string(state.range(0));
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("bench_autopilot_" + std::to_string(::getpid()));
  double gameSeconds = 0.0;
  double wallMs = 0.0;
  for (auto _ : state) {
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const nlohmann::json report = runLevel(dataDir, ship);
    if (report.is_discarded()) {
      state.SkipWithError("the game gave no report");
      break;
    }
    gameSeconds += report["sim_seconds"].get<double>();
    wallMs += report["wall_ms"].get<double>();
    state.counters["won"] = report["outcome"] == "won" ? 1.0 : 0.0;
  }
  std::filesystem::remove_all(dataDir);
  if (wallMs > 0.0) state.counters["times_real_time"] = gameSeconds * 1000.0 / wallMs;
}
BENCHMARK(BM_LevelTwentyAutopilot)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
