// Cost of one frame's tween step per running tween, with 10,000 tweens running.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/engine/tween_facade.h"
#include "platform/engine/world.h"

namespace {

using platform::Axes;
using platform::Ease;
using platform::GameObject;
using platform::Tween;
using platform::Vector3;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// Starts one endless tween on each of kTweens objects, then times the frame's tween step.
void runFrames(benchmark::State& state, const std::function<void(GameObject&, int)>& start) {
  platform::World world;
  for (int i = 0; i < kTweens; ++i) start(world.createObject("o"), i);
  world.tweens().update(kFrame);  // the new tweens join the running list
  for (auto _ : state) world.tweens().update(kFrame);
  state.counters["ns_per_tween"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (world.tweens().activeCount() != kTweens) state.SkipWithError("tweens ended early");
}

void BM_MoveLocal(benchmark::State& state) {
  runFrames(state, [](GameObject& o, int i) {
    Tween::moveLocalTo(o, Axes::Y, 20.0f, 0.5f + 0.001f * i).setLoopPingPong();
  });
}

void BM_MoveWorldUnderParent(benchmark::State& state) {
  platform::World* world = nullptr;
  runFrames(state, [&world](GameObject& o, int i) {
    if (!world) world = &o.world();
    auto& parent = world->createObject("parent");
    o.transform().setParent(&parent.transform());
    Tween::moveTo(o, {10.0f, 0.0f, 5.0f}, 0.5f + 0.001f * i).setLoopPingPong();
  });
}

void BM_ScaleSpring(benchmark::State& state) {
  runFrames(state, [](GameObject& o, int i) {
    Tween::scaleTo(o, Axes::XY, 0.0f, 0.5f + 0.001f * i).setEase(Ease::Spring).setLoopPingPong();
  });
}

void BM_RotateLocal(benchmark::State& state) {
  runFrames(state, [](GameObject& o, int i) {
    Tween::rotateLocalTo(o, Axes::Z, 350.0f, 0.5f + 0.001f * i).setLoopPingPong();
  });
}

void BM_PathWithLookAhead(benchmark::State& state) {
  const std::vector<Vector3> route{{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}, {0, 0, 0}};
  runFrames(state, [&route](GameObject& o, int i) {
    Tween::movePath(o, route, 20.0f + 0.01f * i)
        .setEase(Ease::Linear)
        .setOrientToPath()
        .setLoopRestart();
  });
}

}  // namespace

BENCHMARK(BM_MoveLocal);
BENCHMARK(BM_MoveWorldUnderParent);
BENCHMARK(BM_ScaleSpring);
BENCHMARK(BM_RotateLocal);
BENCHMARK(BM_PathWithLookAhead);
BENCHMARK_MAIN();
