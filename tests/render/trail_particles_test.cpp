// Wakes lay points as their object moves and forget them with age; bursts last their lifetime.
#include <gtest/gtest.h>

#include "offscreen_window.h"
#include "platform/engine/world.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"

using namespace platform;

TEST(TrailRenderer, LaysAPointPerStepOfDistanceAndDropsThemWhenOld) {
  World world;
  TrailRenderer& trail = world.createObject("Wake").addComponent<TrailRenderer>();
  trail.time = 1.0f;
  trail.minVertexDistance = 0.5f;
  trail.sample({0, 0, 0}, 0.0);
  trail.sample({0, 0, 0.2f}, 0.1);  // too close to the last point
  trail.sample({0, 0, 0.6f}, 0.2);
  trail.sample({0, 0, 1.2f}, 0.3);
  ASSERT_EQ(trail.pointCount(), 3u);
  EXPECT_FLOAT_EQ(trail.point(0).position.z, 0.0f);
  EXPECT_FLOAT_EQ(trail.point(2).position.z, 1.2f);

  trail.sample({0, 0, 1.2f}, 1.25);  // the first two are now older than a second
  ASSERT_EQ(trail.pointCount(), 1u);
  EXPECT_FLOAT_EQ(trail.point(0).position.z, 1.2f);

  trail.emitting = false;
  trail.sample({0, 0, 5.0f}, 1.28);
  EXPECT_EQ(trail.pointCount(), 1u);
  trail.sample({0, 0, 5.0f}, 2.4);
  EXPECT_EQ(trail.pointCount(), 0u);
}

TEST(TrailRenderer, AFullTrailGivesUpItsOldestPoints) {
  World world;
  TrailRenderer& trail = world.createObject("Wake").addComponent<TrailRenderer>();
  trail.time = 1e6f;
  const std::size_t laid = TrailRenderer::kMaxPoints + 10;
  for (std::size_t i = 0; i < laid; ++i)
    trail.sample({0, 0, static_cast<float>(i)}, static_cast<double>(i));
  ASSERT_EQ(trail.pointCount(), TrailRenderer::kMaxPoints);
  EXPECT_FLOAT_EQ(trail.point(0).position.z, 10.0f);
  EXPECT_FLOAT_EQ(trail.point(TrailRenderer::kMaxPoints - 1).position.z,
                  static_cast<float>(laid - 1));
}

struct Particles : OffscreenScene {
  void SetUp() override {
    OffscreenScene::SetUp();
    auto& settings = world.createObject("Sky").addComponent<RenderSettings>();
    settings.atmosphere.skyTopColor = settings.atmosphere.skyHorizonColor = {0.0f, 0.0f, 0.0f};
    settings.atmosphere.fog = Atmosphere::Fog::None;
    camera();
  }

  int litPixels() {
    const Picture p = frame();
    int lit = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) lit += p.at(x, y)[0] > 40;
    }
    return lit;
  }
};

TEST_F(Particles, ABurstShowsUntilItsLifetimeIsOver) {
  GameObject& o = world.createObject("Sparks");
  o.transform().setPosition({0, 0, 6});
  auto& sparks = o.addComponent<ParticleSystem>(ParticleSystem::Kind::Sparks);
  sparks.count = 300;
  sparks.size = 0.5f;
  sparks.speed = 2.0f;
  sparks.lifetime = 0.5f;
  sparks.color = {1, 1, 1, 1};
  auto spread = [&] {
    for (int i = 0; i < 8; ++i) world.step(0.02f);
  };
  spread();
  EXPECT_GT(litPixels(), 100);
  for (int i = 0; i < 20; ++i) world.step(0.02f);
  EXPECT_FALSE(sparks.visible());
  EXPECT_EQ(litPixels(), 0);
  sparks.play();
  spread();
  EXPECT_GT(litPixels(), 100);
}

TEST_F(Particles, RainFallsAroundTheCameraWhileItsObjectIsShown) {
  GameObject& o = world.createObject("Rain");
  auto& rain = o.addComponent<ParticleSystem>();
  rain.count = 4000;
  rain.size = 0.05f;
  rain.color = {1, 1, 1, 1};
  EXPECT_GT(litPixels(), 100);
  o.setActive(false);
  EXPECT_EQ(litPixels(), 0);
}
