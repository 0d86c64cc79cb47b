// Which renderers merge into one draw, and which a camera leaves out by layer, distance or view.
#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_registry.h"
#include "platform/render/static_batcher.h"
#include "platform/ui/screen.h"

using namespace platform;

namespace {

struct RenderWorld : ::testing::Test {
  World world;
  SharedMesh cube = std::make_shared<const Mesh>(shapes::box(Vector3(1.0f)));

  RenderWorld() { Screen::setSize(1280, 720); }

  MeshRenderer& object(Vector3 at, Material material = {}, bool isStatic = false, int layer = 0,
                       SharedMesh mesh = nullptr) {
    GameObject& o = world.createObject("Object");
    o.setLayer(layer);
    o.transform().setPosition(at);
    return o.addComponent<MeshRenderer>(mesh ? mesh : cube, material, isStatic);
  }

  Camera& camera() {
    GameObject& o = world.createObject("Camera");
    o.setTag("MainCamera");
    return o.addComponent<Camera>();
  }

  DrawList draws(const Camera& c) {
    DrawList list;
    collectDraws(c, Frustum(c.projectionMatrix() * c.viewMatrix()), RenderRegistry::renderers,
                 list);
    return list;
  }
};

Material colored(Vector3 color, Shading shading = Shading::Lit) {
  Material m;
  m.baseColor = color;
  m.shading = shading;
  return m;
}

}  // namespace

TEST_F(RenderWorld, StaticObjectsOfOneShadingBecomeOneBatchWhateverTheirColour) {
  for (int i = 0; i < 50; ++i) object({i * 2.0f, 0, 10}, colored({i / 50.0f, 0.5f, 1.0f}), true);
  object({0, 0, 20}, colored({1, 1, 1}, Shading::Unlit), true);
  Material faded = colored({1, 1, 1});
  faded.alpha = 0.5f;
  object({0, 0, 30}, faded, true);         // blended things are sorted each frame, not merged
  object({0, 0, 40}, colored({1, 1, 1}));  // moving things are drawn on their own

  const auto batches = buildStaticBatches(RenderRegistry::renderers);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].shading, Shading::Lit);
  EXPECT_EQ(batches[0].renderers, 50);
  EXPECT_EQ(batches[0].vertices.size(), 50 * cube->vertices().size());
  EXPECT_EQ(batches[1].shading, Shading::Unlit);
  EXPECT_EQ(batches[1].renderers, 1);
  // Baked into world space with the material's colour, each vertex knowing its object.
  const BatchVertex& last = batches[0].vertices.back();
  EXPECT_NEAR(last.position.x, 98.0f, 0.51f);
  EXPECT_EQ(last.color[0], 250);
  EXPECT_EQ(last.cull, Vector4(98, 0, 10, 0));

  const DrawList list = draws(camera());
  EXPECT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.transparent.size(), 1u);
}

TEST_F(RenderWorld, StaticObjectsFarApartAreMergedByGroundCell) {
  for (float x : {10.0f, 60.0f, 1010.0f}) object({x, 0, 10}, colored({1, 1, 1}), true);
  object({10, 0, -101}, colored({1, 1, 1}), true);  // just over the cell edge at z = -100
  const auto batches = buildStaticBatches(RenderRegistry::renderers);
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].renderers, 2);
  EXPECT_LT(batches[0].bounds.max.x, 100.0f);
  EXPECT_EQ(batches[1].renderers, 1);
  EXPECT_GT(batches[1].bounds.min.x, 1000.0f);
  EXPECT_EQ(batches[2].renderers, 1);
  EXPECT_LT(batches[2].bounds.max.z, 0.0f);
}

TEST_F(RenderWorld, MirroredStaticObjectsKeepTheirFacesOutward) {
  object({0, 0, 10}, {}, true).transform().setLocalScale({-1, 1, 1});
  const auto batches = buildStaticBatches(RenderRegistry::renderers);
  ASSERT_EQ(batches.size(), 1u);
  const auto& v = batches[0].vertices;
  const auto& idx = batches[0].indices;
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    const Vector3 facing = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                      v[idx[i + 2]].position - v[idx[i]].position);
    EXPECT_GT(glm::dot(facing, v[idx[i]].normal), 0.0f) << i;
  }
}

TEST_F(RenderWorld, TheStaticSetChangesOnlyWhenAStaticRendererDoes) {
  MeshRenderer& still = object({0, 0, 10}, {}, true);
  MeshRenderer& moving = object({0, 0, 10});
  std::uint64_t seen = RenderRegistry::staticVersion;
  auto changed = [&] {
    const bool c = RenderRegistry::staticVersion != seen;
    seen = RenderRegistry::staticVersion;
    return c;
  };
  moving.setTint({1, 0, 0, 1});
  moving.gameObject().setActive(false);
  EXPECT_FALSE(changed());
  still.setTint({1, 0, 0, 1});
  EXPECT_TRUE(changed());
  still.setTint({1, 0, 0, 1});
  EXPECT_FALSE(changed());
  still.gameObject().setActive(false);
  EXPECT_TRUE(changed());
  still.gameObject().setActive(true);
  EXPECT_TRUE(changed());
}

TEST_F(RenderWorld, EachLayerIsDrawnOnlyAsFarAsItsCullDistance) {
  Camera& c = camera();
  c.farClipPlane = 1000.0f;
  c.layerCullDistances[5] = 100.0f;
  c.layerCullDistances[8] = 50.0f;
  c.cullingMask = ~(1u << 9);
  struct Case {
    int layer;
    float distance;
    bool drawn;
  };
  const Case cases[] = {
      {8, 49.0f, true},  {8, 51.0f, false},   {5, 99.0f, true},  {5, 101.0f, false},
      {3, 900.0f, true}, {3, 1001.0f, false}, {9, 10.0f, false},
  };
  for (const Case& k : cases) {
    MeshRenderer& r = object({0, 0, k.distance}, {}, false, k.layer);
    const DrawList list = draws(c);
    EXPECT_EQ(list.opaque.size(), k.drawn ? 1u : 0u) << "layer " << k.layer << " at " << k.distance;
    EXPECT_EQ(c.draws(k.layer, r.worldCenter()), k.drawn)
        << "layer " << k.layer << " at " << k.distance;
    r.gameObject().setActive(false);
  }
}

TEST_F(RenderWorld, OnlyWhatIsInViewIsDrawnNearestBlendedLast) {
  Camera& c = camera();
  object({0, 0, -10});   // behind
  object({200, 0, 10});  // far off to the side
  object({0, 0, 10});
  Material faded;
  faded.alpha = 0.4f;
  for (float z : {20.0f, 60.0f, 40.0f}) object({0, 0, z}, faded);
  const DrawList list = draws(c);
  EXPECT_EQ(list.opaque.size(), 1u);
  ASSERT_EQ(list.transparent.size(), 3u);
  EXPECT_FLOAT_EQ(list.transparent[0].distance, 60.0f);
  EXPECT_FLOAT_EQ(list.transparent[2].distance, 20.0f);
}

TEST_F(RenderWorld, CopiesOfOneMeshAreGroupedIntoOneInstancedDraw) {
  Camera& c = camera();
  const SharedMesh ball = std::make_shared<const Mesh>(shapes::sphere(0.5f));
  for (int i = 0; i < 5; ++i) {
    object({i - 2.0f, 0, 10}, colored({1, 0, 0}));
    object({i - 2.0f, 2, 10}, colored({0, 1, 0}), false, 0, ball);
  }
  const DrawList list = draws(c);
  ASSERT_EQ(list.opaque.size(), 10u);
  int groups = 1;
  for (std::size_t i = 1; i < list.opaque.size(); ++i)
    groups += !sameInstanceGroup(list.opaque[i - 1], list.opaque[i]);
  EXPECT_EQ(groups, 2);
}

TEST_F(RenderWorld, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
  GameObject& other = world.createObject("Other");
  other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& c = camera();
  EXPECT_EQ(Camera::main(), &c);
  c.setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderWorld, WorldPointsLandOnTheScreenWhereTheCameraSeesThem) {
  Camera& c = camera();
  c.transform().setPosition({0, 5, 0});
  const Vector3 ahead = c.worldToScreenPoint({0, 5, 20});
  EXPECT_NEAR(ahead.x, 640.0f, 0.01f);
  EXPECT_NEAR(ahead.y, 360.0f, 0.01f);
  EXPECT_NEAR(ahead.z, 20.0f, 1e-4f);
  EXPECT_GT(c.worldToScreenPoint({1, 6, 20}).x, 640.0f);  // right is right, up is up
  EXPECT_GT(c.worldToScreenPoint({1, 6, 20}).y, 360.0f);
  c.rect = {0.75f, 0.0f, 0.25f, 0.25f};  // a corner view
  const Vector3 corner = c.worldToScreenPoint({0, 5, 20});
  EXPECT_NEAR(corner.x, 1120.0f, 0.01f);
  EXPECT_NEAR(corner.y, 90.0f, 0.01f);
}
