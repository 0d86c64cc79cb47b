// CPU cost of a rendered frame of a busy harbour at 1280x720, offscreen, and its draw calls.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "harbour_scene.h"
#include "platform/engine/world.h"
#include "platform/render/renderer.h"
#include "platform/video/game_window.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrameSeconds = 1.0f / 60.0f;

struct Harbour {
  platform::World world;
  std::unique_ptr<platform::GameWindow> window;
  std::unique_ptr<platform::Renderer> renderer;
  bench::HarbourScene scene;

  bool open() {
    window = platform::GameWindow::open("bench", kWidth, kHeight);
    if (!window) return false;
    renderer = platform::Renderer::create(*window);
    if (!renderer) return false;
    world.addSystem(*renderer);
    scene = bench::buildHarbourScene();
    world.step(kFrameSeconds);  // merge the static objects and upload the meshes
    return true;
  }
  ~Harbour() {
    if (renderer) world.removeSystem(*renderer);
  }
};

void report(benchmark::State& state, const Harbour& h) {
  const platform::RenderStats& s = h.renderer->stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["static_batches"] = s.staticBatches;
  state.counters["triangles"] = s.triangles;
  state.counters["objects"] = h.scene.staticObjects + h.scene.movingObjects;
}

// The same scene with no renderer, as a headless run steps it: what drawing adds is the difference.
void BM_FrameWithoutRenderer(benchmark::State& state) {
  platform::World world;
  const bench::HarbourScene scene = bench::buildHarbourScene();
  world.step(kFrameSeconds);
  for (auto _ : state) world.step(kFrameSeconds);
  state.counters["objects"] = scene.staticObjects + scene.movingObjects;
}
BENCHMARK(BM_FrameWithoutRenderer)->Unit(benchmark::kMillisecond);

// Simulation and the GL commands of a frame, as the game's loop issues them.
void BM_FrameSubmission(benchmark::State& state) {
  Harbour h;
  if (!h.open()) {
    state.SkipWithError("no offscreen GLES 3 context");
    return;
  }
  for (auto _ : state) {
    h.world.step(kFrameSeconds);
    h.window->present();
  }
  report(state, h);
}
BENCHMARK(BM_FrameSubmission)->Unit(benchmark::kMillisecond);

// The same, waiting for the frame to be drawn: on a software GL this is the whole cost.
void BM_FrameDrawn(benchmark::State& state) {
  Harbour h;
  if (!h.open()) {
    state.SkipWithError("no offscreen GLES 3 context");
    return;
  }
  for (auto _ : state) {
    h.world.step(kFrameSeconds);
    h.renderer->waitIdle();
    h.window->present();
  }
  report(state, h);
}
BENCHMARK(BM_FrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

// --frame-png FILE also keeps a picture of the measured scene.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string picture;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--frame-png") == 0) {
      picture = argv[i + 1];
      for (int k = i; k + 2 < argc; ++k) argv[k] = argv[k + 2];
      argc -= 2;
      break;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!picture.empty()) {
    Harbour h;
    if (!h.open()) return 1;
    for (int i = 0; i < 60; ++i) h.world.step(kFrameSeconds);
    return h.renderer->captureScreenshot(picture) ? 0 : 1;
  }
  return 0;
}
