// The cost of one simulated frame of the busiest level, headless: scene, UI, physics, drive model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <variant>

#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/all_levels/level_ui.h"
#include "scenes/scene_catalog.h"
#include "state/StaticVariables.h"

namespace {

constexpr float kFrame = 0.02f;

// The level with the most moving traffic, then the most colliders.
int busiestLevel(const scenes::GameData& data) {
  auto load = [](const scenes::LevelData& l) {
    return std::pair(l.aiShips.size() + l.shuttles.size(),
                     l.rings.size() + l.land.size() + l.borders.size() + l.guidePath.size());
  };
  const auto busiest =
      std::max_element(data.levels.begin(), data.levels.end(),
                       [&](const auto& a, const auto& b) { return load(a) < load(b); });
  return busiest->number;
}

void BM_BusiestLevelFrame(benchmark::State& state) {
  const auto loaded = scenes::loadGameData(SATSFERRY_GAME_DATA_DIR);
  if (const auto* error = std::get_if<std::string>(&loaded)) {
    state.SkipWithError(error->c_str());
    return;
  }
  const auto& data = std::get<scenes::GameData>(loaded);
  platform::MemorySettingsStore settings;
  platform::PlayerPrefs::install(settings);
  scenes::registerScenes(data);
  state::StaticVariables::my_levelSelected = busiestLevel(data);
  state::StaticVariables::my_shipSelected = 1;
  {
    platform::World world;
    platform::UiSystem ui;
    world.addSystem(ui);
    platform::PhysicsWorld physics(world);
    world.openScene(scenes::kAllLevelsScene);
    world.step(kFrame);
    // Full ahead with the right button held: the boat circles in open water, moving every frame.
    world.findWithTag("GearBox")->getComponent<platform::Slider>()->setValue(0.0f);
    platform::GameObject* right = world.find(scenes::kRightButton);
    platform::EventSystem::pointerDown(
        1, right->getComponent<platform::RectTransform>()->screenRect().center());
    for (int i = 0; i < 250; ++i) world.step(kFrame);
    for (auto _ : state) world.step(kFrame);
    state.counters["objects"] = static_cast<double>(world.objects().size());
    state.counters["level"] = state::StaticVariables::my_levelSelected;
  }
  platform::PlayerPrefs::uninstall();
}

BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
