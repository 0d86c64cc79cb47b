// Gathers the report's figures from the running game's state.
#include "app/run_report.h"

#include "platform/engine/scene_manager.h"

namespace app {

nlohmann::json buildRunReport(const RunStats& stats) {
  nlohmann::json report;
  report["outcome"] = "running";
  report["reason"] = nullptr;
  report["stars"] = 0;
  report["target"] = 0;
  report["clock"] = 0;
  report["scene"] = platform::SceneManager::activeSceneName();
  report["scenes"] = platform::SceneManager::history();
  report["boat"] = nullptr;
  report["sats"] = nullptr;
  report["frames"] = stats.frames;
  report["sim_seconds"] = stats.simSeconds;
  report["wall_ms"] = stats.wallMs;
  return report;
}

}  // namespace app
