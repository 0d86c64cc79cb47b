// Frames of the busiest level at 1280x720, offscreen: their rate on all cores and on two, the
// draw calls and the peak memory.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "core_runs.h"
#include "peak_memory.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/video/game_window.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/all_levels/level_ui.h"
#include "scenes/scene_catalog.h"
#include "state/StaticVariables.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 0.02f;

// The level with the most to draw: traffic, then rings, land and guide marks.
int busiestLevel(const scenes::GameData& data) {
  auto load = [](const scenes::LevelData& l) {
    return std::pair(l.aiShips.size() + l.shuttles.size(),
                     l.rings.size() + l.land.size() + l.borders.size() + l.guidePath.size());
  };
  return std::max_element(data.levels.begin(), data.levels.end(),
                          [&](const auto& a, const auto& b) { return load(a) < load(b); })
      ->number;
}

// Follows the boat from behind and above, for a scene that has no camera of its own.
class ChaseView : public platform::Component {
 public:
  void LateUpdate() override {
    const platform::GameObject* boat = platform::GameObject::findWithTag("Vehicle");
    if (!boat) return;
    const platform::Transform& t = boat->transform();
    transform().setPosition(t.position() - 24.0f * t.forward() + platform::Vector3(0, 9, 0));
    transform().lookAt(t.position() + 6.0f * t.forward(), platform::kUp);
  }
};

// The level scene as the game runs it in a window; driven, the boat circles at full speed.
struct LevelOnScreen {
  platform::MemorySettingsStore settings;
  std::unique_ptr<platform::World> world;
  std::unique_ptr<platform::UiSystem> ui;
  std::unique_ptr<platform::PhysicsWorld> physics;
  std::unique_ptr<platform::GameWindow> window;
  std::unique_ptr<platform::Renderer> renderer;
  std::string error;

  LevelOnScreen(int level, bool driven) {
    auto loaded = scenes::loadGameData(SATSFERRY_GAME_DATA_DIR);
    if (const auto* e = std::get_if<std::string>(&loaded)) {
      error = *e;
      return;
    }
    const auto& data = std::get<scenes::GameData>(loaded);
    platform::PlayerPrefs::install(settings);
    scenes::registerScenes(data);
    state::StaticVariables::my_levelSelected = level > 0 ? level : busiestLevel(data);
    state::StaticVariables::my_shipSelected = 1;
    world = std::make_unique<platform::World>();
    ui = std::make_unique<platform::UiSystem>();
    world->addSystem(*ui);
    physics = std::make_unique<platform::PhysicsWorld>(*world);
    window = platform::GameWindow::open("bench", kWidth, kHeight);
    if (!window || !(renderer = platform::Renderer::create(*window))) {
      error = "no offscreen GLES 3 context";
      return;
    }
    world->addSystem(*renderer);
    world->openScene(scenes::kAllLevelsScene);
    world->step(kFrame);
    if (!platform::Camera::main()) {
      platform::GameObject& eye = world->createObject("ChaseView");
      eye.setTag("MainCamera");
      eye.addComponent<platform::Camera>();
      eye.addComponent<ChaseView>();
    }
    if (!driven) return;
    world->findWithTag("GearBox")->getComponent<platform::Slider>()->setValue(0.0f);
    platform::GameObject* right = world->find(scenes::kRightButton);
    platform::EventSystem::pointerDown(
        1, right->getComponent<platform::RectTransform>()->screenRect().center());
    for (int i = 0; i < 150; ++i) world->step(kFrame);
  }
  ~LevelOnScreen() {
    if (renderer) world->removeSystem(*renderer);
    world.reset();
    platform::PlayerPrefs::uninstall();
  }
};

// CPU time of every thread of the process, the GL renderer's among them, in milliseconds.
double processCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void report(benchmark::State& state, const LevelOnScreen& s, double cpuMsAtStart) {
  const platform::RenderStats& r = s.renderer->stats();
  state.counters["fps"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
  // The work of a frame whatever else the machine runs: a frame rate says less on a busy one.
  state.counters["cpu_ms_per_frame"] = benchmark::Counter(processCpuMilliseconds() - cpuMsAtStart,
                                                          benchmark::Counter::kAvgIterations);
  state.counters["peak_mb"] = bench::peakMemoryMegabytes();
  state.counters["frames_in_flight"] = r.framesInFlight;
  state.counters["anti_aliasing"] = r.antiAliasing;
  state.counters["draw_calls"] = r.drawCalls;
  state.counters["static_batches"] = r.staticBatches;
  state.counters["triangles"] = r.triangles;
  state.counters["level"] = state::StaticVariables::my_levelSelected;
}

// Frames as the game's loop runs them: simulation, the GL commands, the swap, with the GPU
// drawing up to the renderer's bound of frames behind.
void BM_BusiestLevelFrameSubmission(benchmark::State& state) {
  bench::resetPeakMemory();
  LevelOnScreen s(0, true);
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  const double cpuMs = processCpuMilliseconds();
  for (auto _ : state) {
    s.world->step(kFrame);
    s.window->present();
  }
  report(state, s, cpuMs);
}

// The same, waiting for each frame to be drawn before the next starts.
void BM_BusiestLevelFrameDrawn(benchmark::State& state) {
  bench::resetPeakMemory();
  LevelOnScreen s(0, true);
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  const double cpuMs = processCpuMilliseconds();
  for (auto _ : state) {
    s.world->step(kFrame);
    s.renderer->waitIdle();
    s.window->present();
  }
  report(state, s, cpuMs);
}

// Takes `--name VALUE` out of the arguments; empty when absent.
std::string takeOption(int& argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) != 0) continue;
    std::string value = argv[i + 1];
    for (int k = i; k + 2 < argc; ++k) argv[k] = argv[k + 2];
    argc -= 2;
    return value;
  }
  return {};
}

}  // namespace

// Runs on all cores and then on two, or only as `--cores all|2` says. --frame-png FILE also keeps
// a picture of the busiest level's start, or of --frame-level N's.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::string cores = takeOption(argc, argv, "--cores");
  const std::string picture = takeOption(argc, argv, "--frame-png");
  const std::string level = takeOption(argc, argv, "--frame-level");
  if (cores.empty()) {
    if (const int failed = bench::runOnAllCoresThenTwo(argc, argv)) return failed;
  } else {
    if (cores == "2") {
      bench::pinToTwoCores();
    } else if (cores != "all") {
      std::fprintf(stderr, "--cores takes all or 2, not %s\n", cores.c_str());
      return 1;
    }
    const std::string suffix = "/cores:" + cores;
    for (const auto& [name, run] :
         {std::pair{"BM_BusiestLevelFrameSubmission", &BM_BusiestLevelFrameSubmission},
          std::pair{"BM_BusiestLevelFrameDrawn", &BM_BusiestLevelFrameDrawn}}) {
      benchmark::RegisterBenchmark((name + suffix).c_str(), run)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  }
  if (picture.empty()) return 0;
  LevelOnScreen s(level.empty() ? 0 : std::atoi(level.c_str()), false);
  for (int i = 0; i < 25; ++i) s.world->step(kFrame);
  if (!s.error.empty()) return 1;
  return s.renderer->captureScreenshot(picture) ? 0 : 1;
}
