// Real frames drawn offscreen: sky, meshes, facing, merging, culling, UI, and their figures.
#include <gtest/gtest.h>

#include "offscreen_window.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

using namespace platform;

namespace {

Material unlit(Vector3 color) {
  Material m;
  m.baseColor = color;
  m.shading = Shading::Unlit;
  return m;
}

struct FlatSky : OffscreenScene {
  // One sky colour, no fog, so a pixel's colour is either the sky's or an object's.
  void SetUp() override {
    OffscreenScene::SetUp();
    auto& settings = world.createObject("Sky").addComponent<RenderSettings>();
    settings.atmosphere.skyTopColor = settings.atmosphere.skyHorizonColor = {0.2f, 0.4f, 0.8f};
    settings.atmosphere.fog = Atmosphere::Fog::None;
  }

  MeshRenderer& box(Vector3 at, Vector3 color, bool isStatic = false) {
    GameObject& o = world.createObject("Box");
    o.transform().setPosition(at);
    return o.addComponent<MeshRenderer>(std::make_shared<const Mesh>(shapes::box(Vector3(1.0f))), unlit(color),
                                        isStatic);
  }
};

const std::array<int, 3> kSky{51, 102, 204};
const std::array<int, 3> kRed{255, 0, 0};

}  // namespace

TEST_F(FlatSky, SkyAtTheTopAndAnObjectInTheMiddle) {
  camera();
  box({0.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f});
  const Picture p = frame();
  ASSERT_EQ(p.width, kWidth);
  ASSERT_EQ(p.height, kHeight);
  EXPECT_TRUE(near(p.at(kWidth / 2, 2), kSky)) << p.at(kWidth / 2, 2)[0];
  EXPECT_TRUE(near(p.at(kWidth / 2, kHeight / 2), kRed));
}
