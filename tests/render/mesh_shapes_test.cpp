// Mesh builders: closed surfaces wound outward, unit normals, the asked-for size, merging.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/mesh_builder.h"
#include "platform/render/primitives.h"

using namespace platform;

namespace {

using Key = std::tuple<long, long, long>;

Key key(Vector3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every edge walked one way by a triangle is walked back by another: no holes, no flipped faces.
bool closed(const Mesh& m) {
  std::map<std::pair<Key, Key>, int> edges;
  const auto& v = m.vertices();
  const auto& idx = m.indices();
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      const Key a = key(v[idx[i + e]].position);
      const Key b = key(v[idx[i + (e + 1) % 3]].position);
      if (a == b) continue;
      ++edges[{a, b}];
      --edges[{b, a}];
    }
  }
  for (const auto& [edge, balance] : edges) {
    if (balance != 0) return false;
  }
  return true;
}

// Each triangle turns counter-clockwise about the normals of its corners.
bool woundOutward(const Mesh& m) {
  const auto& v = m.vertices();
  const auto& idx = m.indices();
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    const MeshVertex& a = v[idx[i]];
    const MeshVertex& b = v[idx[i + 1]];
    const MeshVertex& c = v[idx[i + 2]];
    const Vector3 facing = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(facing) < 1e-7f) continue;
    if (glm::dot(facing, a.normal + b.normal + c.normal) <= 0.0f) return false;
  }
  return true;
}

bool unitNormals(const Mesh& m) {
  for (const MeshVertex& v : m.vertices()) {
    if (std::abs(glm::length(v.normal) - 1.0f) > 1e-4f) return false;
  }
  return true;
}

void expectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

struct ShapeCase {
  std::string name;
  Mesh mesh;
  Vector3 size;
};

}  // namespace

TEST(MeshShapes, EveryBuilderMakesAClosedOutwardSurfaceOfTheAskedSize) {
  const std::vector<Vector2> lShape = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
  const ShapeCase cases[] = {
      {"box", shapes::box({2, 3, 4}), {2, 3, 4}},
      {"rounded box", shapes::roundedBox({2, 3, 4}, 0.5f, 3), {2, 3, 4}},
      {"cylinder", shapes::cylinder(1.0f, 3.0f, 12), {2, 3, 2}},
      {"cone", shapes::cone(1.0f, 2.0f, 12), {2, 2, 2}},
      {"torus", shapes::torus(3.0f, 0.5f, 24, 8), {7, 7, 1}},
      {"sphere", shapes::sphere(1.5f, 16, 12), {3, 3, 3}},
      {"concave prism", shapes::extrude(lShape, 2.0f), {4, 2, 3}},
      {"clockwise prism", shapes::extrude({lShape.rbegin(), lShape.rend()}, 2.0f), {4, 2, 3}},
      {"hull with a pointed bow",
       shapes::loft({shapes::hullSection(-2, {{0, -1}, {1, -0.5f}, {1.2f, 1}}),
                     shapes::hullSection(1, {{0, -0.8f}, {0.8f, -0.4f}, {1, 1}}),
                     {3, std::vector<Vector2>(6, Vector2(0, 0.5f))}}),
       {2.4f, 2, 5}},
      {"hull with a stem line",
       shapes::loft({shapes::hullSection(0, {{0, -1}, {1, 0}, {1, 1}}),
                     shapes::hullSection(4, {{0, -1}, {0, 0}, {0, 1}})}),
       {2, 2, 4}},
  };
  for (const ShapeCase& c : cases) {
    ASSERT_FALSE(c.mesh.indices().empty()) << c.name;
    EXPECT_TRUE(closed(c.mesh)) << c.name;
    EXPECT_TRUE(woundOutward(c.mesh)) << c.name;
    EXPECT_TRUE(unitNormals(c.mesh)) << c.name;
    expectNear(c.mesh.bounds().size(), c.size, c.name);
  }
}

TEST(MeshShapes, PlaneGridFacesUpWithOneQuadPerCell) {
  const Mesh grid = shapes::planeGrid({10, 6}, 5, 3);
  EXPECT_EQ(grid.triangleCount(), 5u * 3u * 2u);
  EXPECT_EQ(grid.vertices().size(), 6u * 4u);
  EXPECT_TRUE(woundOutward(grid));
  expectNear(grid.bounds().size(), {10, 0, 6}, "grid");
  for (const MeshVertex& v : grid.vertices()) EXPECT_EQ(v.normal, kUp);
}

TEST(MeshBuilder, MergedPartsKeepTheirColoursAndStayOutwardWhenMovedScaledOrMirrored) {
  MeshBuilder b;
  b.add(shapes::box(Vector3(1), {1, 0, 0, 1}), Vector3(-3, 0, 0));
  b.add(shapes::box(Vector3(1), {0, 0, 1, 1}), Vector3(3, 0, 0), Quaternion(1, 0, 0, 0),
        Vector3(2, 1, 1));
  b.add(shapes::cone(0.5f, 1.0f), Vector3(0, 2, 0), eulerDegrees(0, 0, 90), Vector3(-1, 1, 1));
  const Mesh merged = b.build();

  EXPECT_TRUE(closed(merged));
  EXPECT_TRUE(woundOutward(merged));
  EXPECT_TRUE(unitNormals(merged));
  expectNear(merged.bounds().min, {-3.5f, -0.5f, -0.5f}, "min");
  expectNear(merged.bounds().max, {4.0f, 2.5f, 0.5f}, "max");
  int red = 0;
  int blue = 0;
  for (const MeshVertex& v : merged.vertices()) {
    if (v.position.x < -2) red += v.color == VertexColor{255, 0, 0, 255};
    if (v.position.x > 1.5f) blue += v.color == VertexColor{0, 0, 255, 255};
  }
  EXPECT_EQ(red, 24);
  EXPECT_EQ(blue, 24);
}
