// Frame cost of the scene engine per active object with one updating component.
#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace {

class Drifter : public platform::Component {
 public:
  void Update() override {
    transform().setLocalPosition(transform().localPosition() +
                                 platform::Vector3(0.0f, 0.0f, 1.0f) * platform::Time::deltaTime());
  }
};

void BM_FramePerObject(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const int objects = static_cast<int>(state.range(0));
  platform::World world;
  for (int i = 0; i < objects; ++i) world.createObject("drifter").addComponent<Drifter>();
  world.step(0.02f);
  for (auto _ : state) world.step(1.0f / 120.0f);
  state.counters["per_object"] = benchmark::Counter(
      static_cast<double>(objects) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FramePerObject)->Arg(1000);
BENCHMARK_MAIN();
