// Anti-aliasing chosen for the GL renderer and the player's setting; frames in flight bounded.
#include <gtest/gtest.h>

#include "offscreen_window.h"
#include "platform/render/anti_aliasing.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_settings.h"

using namespace platform;

namespace {

constexpr int kAuto = QualitySettings::kAutomatic;

struct SamplesCase {
  const char* renderer;
  int requested;
  int maxSamples;
  int samples;
};

// The player's anti-aliasing setting for one test.
struct AntiAliasingSetting {
  explicit AntiAliasingSetting(int samples) { QualitySettings::antiAliasing = samples; }
  ~AntiAliasingSetting() { QualitySettings::antiAliasing = kAuto; }
};

struct QualityScene : OffscreenScene {
  void SetUp() override {
    OffscreenScene::SetUp();
    auto& settings = world.createObject("Sky").addComponent<RenderSettings>();
    settings.atmosphere.skyTopColor = settings.atmosphere.skyHorizonColor = {0.0f, 0.0f, 1.0f};
    settings.atmosphere.fog = Atmosphere::Fog::None;
    camera();
    // A box turned about the view axis: its edges cross the pixel grid at a slant.
    GameObject& o = world.createObject("Box");
    o.transform().setPosition({0.0f, 0.0f, 4.0f});
    o.transform().setRotation(eulerDegrees(0.0f, 0.0f, 30.0f));
    Material red;
    red.baseColor = {1.0f, 0.0f, 0.0f};
    red.shading = Shading::Unlit;
    o.addComponent<MeshRenderer>(std::make_shared<const Mesh>(shapes::box(Vector3(1.5f))), red);
  }

  // Pixels that are neither the box's red nor the sky's blue: the blended edge.
  static int blendedPixels(const Picture& p) {
    int blended = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const auto c = p.at(x, y);
        if (!near(c, {255, 0, 0}, 20) && !near(c, {0, 0, 255}, 20)) ++blended;
      }
    }
    return blended;
  }
};

}  // namespace

TEST(AntiAliasing, AutomaticIsOffOnSoftwareRenderersAndTheSettingWins) {
  const SamplesCase cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", kAuto, 8, 0},
      {"softpipe", kAuto, 4, 0},
      {"Google SwiftShader", kAuto, 4, 0},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", kAuto, 4,
       0},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", kAuto, 16, 4},
      {"Adreno (TM) 640", kAuto, 2, 2},  // as many as the GPU has
      {"PowerVR Rogue GE8320", kAuto, 0, 0},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 8, 4},  // asked for, so drawn even on the CPU
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0, 16, 0},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 8, 4, 4},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 1, 16, 0},  // one sample is none
      {"", kAuto, 4, 4},
  };
  for (const SamplesCase& c : cases) {
    EXPECT_EQ(antiAliasingSamples(c.renderer, c.requested, c.maxSamples), c.samples)
        << c.renderer << ", asked " << c.requested << ", at most " << c.maxSamples;
  }
}

TEST_F(QualityScene, EdgesAreSmoothedOnlyWhenTheSettingAsksOnThisSoftwareRenderer) {
  const Picture plain = frame();
  EXPECT_EQ(renderer->stats().antiAliasing, 0);
  EXPECT_EQ(blendedPixels(plain), 0);

  const AntiAliasingSetting four(4);
  const Picture smooth = frame();
  EXPECT_EQ(renderer->stats().antiAliasing, 4);
  EXPECT_GT(blendedPixels(smooth), 40);
  EXPECT_TRUE(near(smooth.at(kWidth / 2, kHeight / 2), {255, 0, 0}));
  EXPECT_TRUE(near(smooth.at(2, 2), {0, 0, 255}));
}

TEST_F(QualityScene, NoMoreThanTwoFramesAreEverInFlight) {
  // The offscreen driver's swap never waits, so only the renderer's own bound holds frames back.
  for (int i = 0; i < 30; ++i) {
    world.step(0.02f);
    window->present();
    EXPECT_GE(renderer->stats().framesInFlight, 1);
    EXPECT_LE(renderer->stats().framesInFlight, 2);
  }
}
