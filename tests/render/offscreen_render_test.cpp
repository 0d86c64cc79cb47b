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
    return o.addComponent<MeshRenderer>(std::make_shared<const Mesh>(shapes::box(Vector3(1.0f))),
                                        unlit(color), isStatic);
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

TEST_F(FlatSky, AFaceIsSeenFromTheFrontOnly) {
  camera();
  // A one-sided square facing -z, towards the camera; turned round it shows its back.
  GameObject& o = world.createObject("Square");
  o.transform().setPosition({0.0f, 0.0f, 5.0f});
  o.transform().setRotation(eulerDegrees(-90.0f, 0.0f, 0.0f));
  o.addComponent<MeshRenderer>(std::make_shared<const Mesh>(shapes::planeGrid({3, 3}, 1, 1)),
                               unlit({1, 0, 0}));
  EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), kRed));
  o.transform().setRotation(eulerDegrees(90.0f, 0.0f, 0.0f));
  EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), kSky));
}

TEST_F(FlatSky, ManyStaticObjectsAreOneDrawAndLeaveItWhenHidden) {
  camera();
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 40; ++i) {
    boxes.push_back(&box({(i % 8) * 1.2f - 4.8f, (i / 8) * 1.2f - 2.4f, 12.0f}, {1, 0, 0}, true));
  }
  Picture p = frame();
  const RenderStats& stats = renderer->stats();
  EXPECT_EQ(stats.staticBatches, 1);
  EXPECT_EQ(stats.drawCalls, 2);  // the merged boxes and the sky
  EXPECT_TRUE(near(p.at(kWidth / 2, kHeight / 2), kRed));

  for (MeshRenderer* b : boxes) b->gameObject().setActive(false);
  box({0.0f, 0.0f, 12.0f}, {0, 1, 0}, true).gameObject();
  p = frame();
  EXPECT_TRUE(near(p.at(kWidth / 2, kHeight / 2), {0, 255, 0}));
  EXPECT_TRUE(near(p.at(10, kHeight / 2), kSky));
}

TEST_F(FlatSky, MergedObjectsAreCulledByTheirLayerDistance) {
  Camera& c = camera();
  c.layerCullDistances[8] = 50.0f;
  MeshRenderer& near40 = box({-2.0f, 0.0f, 40.0f}, {1, 0, 0}, true);
  MeshRenderer& far60 = box({2.0f, 0.0f, 60.0f}, {1, 0, 0}, true);
  near40.transform().setLocalScale(Vector3(4.0f));
  far60.transform().setLocalScale(Vector3(6.0f));
  near40.gameObject().setLayer(8);
  far60.gameObject().setLayer(8);
  const Picture p = frame();
  const Vector3 left = c.worldToScreenPoint({-2.0f, 0.0f, 40.0f});
  const Vector3 right = c.worldToScreenPoint({2.0f, 0.0f, 60.0f});
  EXPECT_TRUE(near(p.at(static_cast<int>(left.x), kHeight / 2), kRed));
  EXPECT_TRUE(near(p.at(static_cast<int>(right.x), kHeight / 2), kSky));
}

TEST_F(FlatSky, TheCanvasIsDrawnOverTheSceneInItsColours) {
  camera();
  box({0.0f, 0.0f, 5.0f}, {1, 0, 0});
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>().stretch();
  GameObject& panel = world.createObject("Panel", &canvas.transform());
  // The bottom-left quarter of the screen, half see-through green.
  panel.addComponent<RectTransform>().anchorMax = {0.5f, 0.5f};
  panel.getComponent<RectTransform>()->anchorMin = {0.0f, 0.0f};
  panel.getComponent<RectTransform>()->sizeDelta = {0.0f, 0.0f};
  panel.addComponent<Image>().color = {0.0f, 1.0f, 0.0f, 0.5f};
  GameObject& label = world.createObject("Label", &canvas.transform());
  label.addComponent<RectTransform>().place({0.75f, 0.75f}, {0, 0}, {400, 400});
  auto& text = label.addComponent<Text>();
  text.text = "W";
  text.fontSize = 400.0f;
  text.color = {1, 1, 1, 1};
  const Picture p = frame();
  EXPECT_TRUE(near(p.at(20, kHeight - 20), {26, 178, 102}, 8));  // green over the sky
  EXPECT_TRUE(near(p.at(kWidth / 2, kHeight / 2), kRed));
  int white = 0;
  for (int y = 0; y < kHeight / 2; ++y) {
    for (int x = kWidth / 2; x < kWidth; ++x) white += near(p.at(x, y), {255, 255, 255}, 10);
  }
  EXPECT_GT(white, 200) << "the letter is drawn";
}

TEST_F(FlatSky, AScreenshotThatCannotBeWrittenIsReportedAsSuch) {
  camera();
  world.step(0.02f);
  EXPECT_FALSE(renderer->captureScreenshot("/proc/no/such/place.png"));
  EXPECT_TRUE(renderer->captureScreenshot(folder / "deeper" / "shot.png"));
  EXPECT_TRUE(std::filesystem::exists(folder / "deeper" / "shot.png"));
}

TEST_F(FlatSky, MeshesFirstDrawnInOneFrameAreWholeInTheNext) {
  camera();
  // The ball's mesh is made first and drawn first; the box, uploaded after it, has fewer vertices.
  GameObject& ball = world.createObject("Ball");
  ball.transform().setPosition({1.5f, 0.0f, 6.0f});
  ball.addComponent<MeshRenderer>(std::make_shared<const Mesh>(shapes::sphere(0.6f)),
                                  unlit({0, 0, 1}));
  box({-1.5f, 0.0f, 6.0f}, {1, 0, 0});
  for (int i = 0; i < 3; ++i) {
    const Picture p = frame();
    EXPECT_TRUE(near(p.at(kWidth / 2 - 32, kHeight / 2), kRed)) << "frame " << i;
    EXPECT_TRUE(near(p.at(kWidth / 2 + 32, kHeight / 2), {0, 0, 255})) << "frame " << i;
    EXPECT_TRUE(near(p.at(kWidth / 2, kHeight / 2), kSky)) << "frame " << i;
  }
}

TEST_F(FlatSky, AnUnlitColourComesOutAsItWentInWithinADisplayStep) {
  camera();
  // Each goes into linear light and back, dark levels (where the curve is steepest) among them.
  const std::array<std::array<int, 3>, 6> colours{
      {{0, 1, 3}, {8, 20, 40}, {64, 100, 128}, {150, 191, 210}, {230, 245, 254}, {255, 255, 255}}};
  for (const auto& c : colours) {
    MeshRenderer& b = box({0.0f, 0.0f, 5.0f}, Vector3(c[0], c[1], c[2]) / 255.0f);
    const std::array<int, 3> seen = frame().at(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(near(seen, c, 1)) << seen[0] << " " << seen[1] << " " << seen[2] << " for " << c[0]
                                  << " " << c[1] << " " << c[2];
    b.gameObject().setActive(false);
  }
}
