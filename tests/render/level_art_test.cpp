// The level's art: every level drawn within its draw-call budget, ten boats that differ, and the
// rings' glow following the level's rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>

#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registry.h"
#include "platform/render/renderer.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/ui_system.h"
#include "platform/video/game_window.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/all_levels/boat_art.h"
#include "scenes/all_levels/guide_art.h"
#include "scenes/scene_catalog.h"
#include "state/StaticVariables.h"

namespace {

using platform::Vector3;

constexpr int kDrawCallBudget = 150;

const scenes::GameData& shippedData() {
  static const auto loaded = scenes::loadGameData(SATSFERRY_GAME_DATA_DIR);
  static const scenes::GameData empty;
  const auto* data = std::get_if<scenes::GameData>(&loaded);
  if (!data) ADD_FAILURE() << std::get<std::string>(loaded);
  return data ? *data : empty;
}

// The level scene, opened as the game opens it, in a small offscreen window.
struct LevelOnScreen : ::testing::Test {
  platform::MemorySettingsStore settings;
  std::unique_ptr<platform::World> world;
  platform::UiSystem ui;
  std::unique_ptr<platform::PhysicsWorld> physics;
  std::unique_ptr<platform::GameWindow> window;
  std::unique_ptr<platform::Renderer> renderer;

  void open(int level) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::PlayerPrefs::install(settings);
    scenes::registerScenes(shippedData());
    state::StaticVariables::my_levelSelected = level;
    state::StaticVariables::my_shipSelected = 1;
    world = std::make_unique<platform::World>();
    world->addSystem(ui);
    physics = std::make_unique<platform::PhysicsWorld>(*world);
    window = platform::GameWindow::open("level art", 320, 180);
    ASSERT_TRUE(window) << "no offscreen GLES 3 context";
    renderer = platform::Renderer::create(*window);
    ASSERT_TRUE(renderer);
    world->addSystem(*renderer);
    world->openScene(scenes::kAllLevelsScene);
  }
  void TearDown() override {
    if (renderer) world->removeSystem(*renderer);
    physics.reset();
    world.reset();
    platform::PlayerPrefs::uninstall();
  }
  // A camera that alone draws: every other one is switched off.
  platform::Camera& onlyCamera(Vector3 position) {
    for (platform::Camera* c : platform::RenderRegistry::cameras) c->setEnabled(false);
    platform::GameObject& o = world->createObject("TestCamera");
    o.transform().setPosition(position);
    return o.addComponent<platform::Camera>();
  }
};

struct EveryLevel : LevelOnScreen, ::testing::WithParamInterface<int> {};

// First as the level's own cameras show it at the start, then from high above the middle of the
// harbour, looking straight down, with the whole level in view: the most a single camera can be
// asked to draw.
TEST_P(EveryLevel, DrawsItsWholeHarbourWithinTheDrawCallBudget) {
  const scenes::LevelData& level = shippedData().levels.at(GetParam() - 1);
  ASSERT_NO_FATAL_FAILURE(open(level.number));
  for (int i = 0; i < 60; ++i) world->step(0.02f);
  RecordProperty("start_draw_calls", renderer->stats().drawCalls);
  EXPECT_LE(renderer->stats().drawCalls, kDrawCallBudget) << "level " << level.number;
  const float length = level.boundsMax.y - level.boundsMin.y;
  platform::Camera& eye =
      onlyCamera({0.5f * (level.boundsMin.x + level.boundsMax.x), level.waterLevel + 0.95f * length,
                  0.5f * (level.boundsMin.y + level.boundsMax.y)});
  eye.transform().setRotation(platform::eulerDegrees(90.0f, 0.0f, 0.0f));
  eye.farClipPlane = 2.0f * length;
  for (int i = 0; i < 3; ++i) world->step(0.02f);
  const platform::RenderStats& stats = renderer->stats();
  RecordProperty("draw_calls", stats.drawCalls);
  EXPECT_LE(stats.drawCalls, kDrawCallBudget) << "level " << level.number;
  // The harbour is merged into a batch per stretch of ground; the boat, rings, ships and people
  // draw on their own, instanced where they share a mesh.
  EXPECT_GE(stats.staticBatches, 1) << "level " << level.number;
  EXPECT_GT(stats.drawCalls, 5) << "level " << level.number;
  EXPECT_GT(stats.triangles, 20000) << "level " << level.number;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, scenes::kLevelCount + 1));

// The boat's outline seen from the side and from above: per slice along its length, the
// highest point and the widest reach.
std::vector<float> silhouette(const platform::Mesh& mesh, float length) {
  constexpr int kSlices = 16;
  std::vector<float> profile(2 * kSlices, 0.0f);
  for (const auto& v : mesh.vertices()) {
    const float share = std::clamp(v.position.z / length + 0.5f, 0.0f, 0.999f);
    const auto slice = static_cast<std::size_t>(share * kSlices);
    profile[slice] = std::max(profile[slice], v.position.y);
    profile[kSlices + slice] = std::max(profile[kSlices + slice], std::abs(v.position.x));
  }
  return profile;
}

TEST(BoatArt, TenBoatsOfTheirOwnSizeThatAllLookDifferent) {
  const auto& boats = shippedData().boats;
  ASSERT_EQ(boats.size(), 10u);
  std::vector<std::vector<float>> outlines;
  for (const scenes::BoatData& boat : boats) {
    const platform::SharedMesh mesh = scenes::boatMesh(boat);
    const platform::Bounds& b = mesh->bounds();
    // The hull keeps to the boat's collider lengthways and across; fittings may reach a little
    // past it (a bowsprit, a fender), never far.
    EXPECT_NEAR(b.size().z, boat.hullSize.z, 1.7f) << boat.name;
    EXPECT_NEAR(b.size().x, boat.hullSize.x, 0.5f) << boat.name;
    EXPECT_LT(b.min.y, 0.0f) << boat.name << " reaches below the waterline";
    outlines.push_back(silhouette(*mesh, boat.hullSize.z));
  }
  // Any two boats differ in outline by at least a metre summed over the slices, once their
  // sizes are set aside: a hull in other colours does not count.
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    for (std::size_t j = i + 1; j < outlines.size(); ++j) {
      float difference = 0.0f;
      for (std::size_t k = 0; k < outlines[i].size(); ++k) {
        difference += std::abs(outlines[i][k] - outlines[j][k]);
      }
      const float sizes = std::abs(boats[i].hullSize.x - boats[j].hullSize.x) * 16.0f;
      EXPECT_GT(difference - sizes, 1.0f) << boats[i].name << " and " << boats[j].name;
    }
  }
}

struct RingGlowFixture : ::testing::Test {
  platform::World world;
  scenes::RingGlow* glow = nullptr;
  std::vector<platform::GameObject*> triggers;

  void SetUp() override {
    glow = &world.createObject("Rings").addComponent<scenes::RingGlow>();
    for (int i = 0; i < 3; ++i) {
      platform::GameObject& trigger = world.createObject("Ring_" + std::to_string(i + 1));
      trigger.setTag("Ring");
      platform::GameObject& model = world.createObject("RingModel", &trigger.transform());
      glow->rings.push_back({trigger, &scenes::attachRingArt(model, 10.0f)});
      triggers.push_back(&trigger);
    }
  }
  float glowOf(std::size_t i) { return glow->rings[i].art->material().emissive.r; }
  // The brightest over a whole pulse.
  float brightestOf(std::size_t i) {
    float most = 0.0f;
    for (int f = 0; f < 50; ++f) {
      world.step(0.02f);
      most = std::max(most, glowOf(i));
    }
    return most;
  }
};

TEST_F(RingGlowFixture, TheNextRingPulsesAndACollectedRingHandsItOn) {
  const float soft = brightestOf(1);
  EXPECT_GT(brightestOf(0), 1.5f * soft);
  triggers[0]->setTag("Star");  // what the boat does to a ring it flies through
  EXPECT_GT(brightestOf(1), 1.5f * brightestOf(2));
  EXPECT_LE(glowOf(0), soft + 1e-6f);
  platform::GameObject::destroy(*triggers[1]);
  world.step(0.02f);
  EXPECT_GT(brightestOf(2), 1.5f * soft);
}

}  // namespace
