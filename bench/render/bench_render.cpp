// CPU cost of a rendered frame of the busiest level at 1280x720, offscreen, and its draw calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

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

void report(benchmark::State& state, const LevelOnScreen& s) {
  const platform::RenderStats& r = s.renderer->stats();
  state.counters["draw_calls"] = r.drawCalls;
  state.counters["static_batches"] = r.staticBatches;
  state.counters["triangles"] = r.triangles;
  state.counters["level"] = state::StaticVariables::my_levelSelected;
}

// Simulation and the GL commands of a frame, as the game's loop issues them.
void BM_BusiestLevelFrameSubmission(benchmark::State& state) {
  LevelOnScreen s(0, true);
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  for (auto _ : state) {
    s.world->step(kFrame);
    s.window->present();
  }
  report(state, s);
}
BENCHMARK(BM_BusiestLevelFrameSubmission)->Unit(benchmark::kMillisecond);

// The same, waiting for the frame to be drawn: on a software GL this is the whole cost.
void BM_BusiestLevelFrameDrawn(benchmark::State& state) {
  LevelOnScreen s(0, true);
  if (!s.error.empty()) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  for (auto _ : state) {
    s.world->step(kFrame);
    s.renderer->waitIdle();
    s.window->present();
  }
  report(state, s);
}
BENCHMARK(BM_BusiestLevelFrameDrawn)->Unit(benchmark::kMillisecond);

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

// --frame-png FILE also keeps a picture of the busiest level's start, or of --frame-level N's.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const std::string picture = takeOption(argc, argv, "--frame-png");
  const std::string level = takeOption(argc, argv, "--frame-level");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (picture.empty()) return 0;
  LevelOnScreen s(level.empty() ? 0 : std::atoi(level.c_str()), false);
  for (int i = 0; i < 25; ++i) s.world->step(kFrame);
  if (!s.error.empty()) return 1;
  return s.renderer->captureScreenshot(picture) ? 0 : 1;
}
