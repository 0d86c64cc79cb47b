// Which pieces of the sea a view draws: every triangle it can see, and few it cannot.
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/sea_grid.h"
#include "platform/ui/screen.h"

using namespace platform;

namespace {

struct View {
  const char* name;
  Vector3 eye;
  Vector3 lookAt;
  float scale;
};

void PrintTo(const View& v, std::ostream* out) {
  *out << v.name;
}

struct SeaGridTest : ::testing::TestWithParam<View> {
  World world;
  SeaGrid grid;

  SeaGridTest() { Screen::setSize(1280, 720); }

  Matrix4 viewProjection(const View& v) {
    GameObject& o = world.createObject("Camera");
    auto& camera = o.addComponent<Camera>();
    camera.farClipPlane = 2000.0f;
    o.transform().setPosition(v.eye);
    o.transform().lookAt(v.lookAt, kUp);
    return camera.projectionMatrix() * camera.viewMatrix();
  }
};

// Whether any part of the triangle can be inside the view volume: no plane has all three
// corners outside it (in clip space).
bool mayShow(const Matrix4& viewProj, const std::array<Vector3, 3>& corners) {
  std::array<Vector4, 3> clip;
  for (int i = 0; i < 3; ++i) clip[i] = viewProj * Vector4(corners[i], 1.0f);
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      bool allOut = true;
      for (const Vector4& c : clip) allOut = allOut && side * c[axis] > c.w;
      if (allOut) return false;
    }
  }
  return true;
}

TEST_P(SeaGridTest, DrawsEveryTriangleTheViewCanSeeAndLeavesOutMostOfTheRest) {
  const View v = GetParam();
  const Matrix4 viewProj = viewProjection(v);
  const Vector3 origin(v.eye.x, 0.0f, v.eye.z);
  const auto runs = grid.visibleRuns(Frustum(viewProj), origin, v.scale, 0.0f);
  const Mesh& mesh = *grid.mesh();
  std::vector<bool> drawn(mesh.indices().size(), false);
  std::size_t drawnCount = 0;
  for (const SeaGrid::Run& run : runs) {
    ASSERT_LE(run.first + run.count, drawn.size());
    for (std::size_t i = run.first; i < run.first + run.count; ++i) drawn[i] = true;
    drawnCount += run.count;
  }
  std::size_t seen = 0;
  for (std::size_t t = 0; t < mesh.indices().size(); t += 3) {
    std::array<Vector3, 3> corners;
    for (int k = 0; k < 3; ++k)
      corners[k] = origin + mesh.vertices()[mesh.indices()[t + k]].position * v.scale;
    if (!mayShow(viewProj, corners)) continue;
    ++seen;
    ASSERT_TRUE(drawn[t]) << v.name << ": triangle " << t / 3 << " is in view but not drawn";
  }
  EXPECT_GT(seen, 0u) << v.name;
  // A camera looking out over the water sees well under half of the disc around it.
  EXPECT_LT(drawnCount, mesh.indices().size() / 2) << v.name;
}

INSTANTIATE_TEST_SUITE_P(
    Views, SeaGridTest,
    ::testing::Values(View{"chase", {0, 9, 0}, {0, 0, 30}, 1.0f},
                      View{"low, sideways", {5, 1.5f, -3}, {-40, 0.5f, -3}, 1.0f},
                      View{"high, diagonal", {0, 60, 0}, {80, 0, 80}, 1.0f},
                      View{"small sea", {0, 4, 0}, {10, 0, -10}, 0.2f}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(FrustumHull, IsSeenUnlessEveryPointIsOutsideOnePlane) {
  // Looking down -z from the origin, 90 degrees wide, from 1 to 100 units.
  const Frustum f(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
  struct Case {
    const char* what;
    std::vector<Vector3> points;
    bool seen;
  };
  const Case cases[] = {
      {"one point inside", {{0, 0, -10}, {0, 0, 50}}, true},
      {"all behind the camera", {{-5, 0, 5}, {5, 0, 2}, {0, 5, 1}}, false},
      {"all beyond the far plane", {{0, 0, -150}, {10, 10, -120}}, false},
      {"all left of the view", {{-30, 0, -10}, {-60, 0, -20}}, false},
      // Outside different planes each, yet the segment between them crosses the view.
      {"left and right of the view", {{-30, 0, -10}, {30, 0, -10}}, true},
      {"around the whole view",
       {{-500, -500, 10}, {500, 500, -200}, {-500, 500, 10}, {500, -500, -200}},
       true},
  };
  for (const Case& c : cases) EXPECT_EQ(f.intersectsHull(c.points), c.seen) << c.what;
}

}  // namespace
