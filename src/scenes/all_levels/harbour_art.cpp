// Land meshes: stone, rubble, sand and grass, houses, bollards, lamps, beacons, trees and buoys.
#include "scenes/all_levels/harbour_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/mesh_builder.h"
#include "platform/render/primitives.h"
#include "scenes/all_levels/art_parts.h"
#include "scenes/all_levels/object_parts.h"

namespace scenes {

namespace {

using platform::MeshBuilder;
using platform::Quaternion;
using platform::Vector3;
using platform::Vector4;
namespace shapes = platform::shapes;

constexpr Vector4 kStone{0.58f, 0.56f, 0.52f, 1.0f};
constexpr Vector4 kCoping{0.78f, 0.76f, 0.70f, 1.0f};
constexpr Vector4 kPaving{0.66f, 0.63f, 0.58f, 1.0f};
constexpr Vector4 kRubble{0.42f, 0.41f, 0.40f, 1.0f};
constexpr Vector4 kRubbleLight{0.52f, 0.5f, 0.47f, 1.0f};
constexpr Vector4 kSand{0.86f, 0.78f, 0.58f, 1.0f};
constexpr Vector4 kGrass{0.36f, 0.56f, 0.28f, 1.0f};
constexpr Vector4 kGrassDark{0.25f, 0.45f, 0.22f, 1.0f};
constexpr Vector4 kTrunk{0.4f, 0.28f, 0.18f, 1.0f};
constexpr Vector4 kIron{0.16f, 0.17f, 0.19f, 1.0f};
constexpr Vector4 kLamp{1.0f, 0.92f, 0.6f, 1.0f};
constexpr Vector4 kWhite{0.95f, 0.95f, 0.93f, 1.0f};
constexpr Vector4 kRed{0.85f, 0.15f, 0.12f, 1.0f};
constexpr Vector4 kGreen{0.12f, 0.62f, 0.28f, 1.0f};
constexpr Vector4 kYellow{0.98f, 0.8f, 0.15f, 1.0f};
constexpr Vector4 kWindow{0.2f, 0.26f, 0.34f, 1.0f};

constexpr Vector4 kWalls[] = {{0.95f, 0.92f, 0.84f, 1.0f},
                              {0.96f, 0.80f, 0.62f, 1.0f},
                              {0.80f, 0.86f, 0.92f, 1.0f},
                              {0.92f, 0.70f, 0.66f, 1.0f},
                              {0.85f, 0.9f, 0.78f, 1.0f}};
constexpr Vector4 kRoofs[] = {{0.70f, 0.25f, 0.18f, 1.0f},
                              {0.30f, 0.32f, 0.38f, 1.0f},
                              {0.55f, 0.22f, 0.20f, 1.0f},
                              {0.42f, 0.3f, 0.22f, 1.0f}};

// A repeatable spread of numbers in [0, 1) from an index, so every run draws the same harbour.
float scatter(int i, int salt) {
  const float x = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f);
  return x * 43758.5453f - std::floor(x * 43758.5453f);
}

// The block's frame seen from the water: `along` its length, `out` away from the water.
struct Frame {
  Vector3 along;
  Vector3 out;
  float length;
  float depth;
  Vector3 at(float u, float y, float v) const { return along * u + out * v + Vector3(0, y, 0); }
  Quaternion facingWater() const { return platform::lookRotation(-out); }
};

Frame frameOf(const LandBlock& block, const LevelData& level) {
  const Vector3 size = block.box.size;
  const bool alongX = size.x >= size.z;
  const platform::Quaternion turn = platform::eulerDegrees(0.0f, block.box.yaw, 0.0f);
  const Vector3 middle{0.5f * (level.boundsMin.x + level.boundsMax.x), 0.0f,
                       0.5f * (level.boundsMin.y + level.boundsMax.y)};
  // The level's middle in the block's own frame.
  Vector3 toMiddle = glm::inverse(turn) * (middle - block.box.center);
  Frame f;
  f.along = alongX ? platform::kRight : platform::kForward;
  const Vector3 across = alongX ? platform::kForward : platform::kRight;
  f.out = glm::dot(toMiddle, across) > 0.0f ? -across : across;
  f.length = alongX ? size.x : size.z;
  f.depth = alongX ? size.z : size.x;
  return f;
}

void addHouse(MeshBuilder& b, Vector3 base, Quaternion facing, int i) {
  const float width = 5.0f + 3.0f * scatter(i, 1);
  const float depth = 5.0f + 2.0f * scatter(i, 2);
  const float height = 3.5f + 4.5f * scatter(i, 3);
  const Vector4 wall = kWalls[i % 5];
  const Vector4 roof = kRoofs[(i / 2) % 4];
  MeshBuilder h;
  h.add(shapes::box({width, height, depth}, wall), Vector3(0.0f, 0.5f * height, 0.0f));
  // A pitched roof along the house, its gable facing the water.
  h.add(shapes::extrude(
            {{-0.5f * width - 0.3f, 0.0f}, {0.5f * width + 0.3f, 0.0f}, {0.0f, 0.45f * width}},
            depth + 0.4f, roof),
        Vector3(0.0f, height, 0.5f * depth + 0.2f), platform::eulerDegrees(-90.0f, 0.0f, 0.0f));
  // A band of windows on the side facing the water (+z in the house's frame).
  h.add(shapes::box({0.8f * width, 0.35f * height, 0.1f}, kWindow),
        Vector3(0.0f, 0.55f * height, 0.5f * depth));
  b.add(h.build(), base, facing);
}

// Props repeated hundreds of times along a quay keep to a few triangles each.
void addLamp(MeshBuilder& b, Vector3 base) {
  b.add(shapes::box({0.16f, 4.0f, 0.16f}, kIron), base + Vector3(0.0f, 2.0f, 0.0f));
  b.add(shapes::box({0.5f, 0.5f, 0.5f}, kLamp), base + Vector3(0.0f, 4.1f, 0.0f));
}

void addBollard(MeshBuilder& b, Vector3 base) {
  b.add(shapes::cylinder(0.28f, 0.65f, 6, kIron), base + Vector3(0.0f, 0.32f, 0.0f));
}

void addTree(MeshBuilder& b, Vector3 base, int i) {
  const float h = 3.5f + 3.0f * scatter(i, 5);
  b.add(shapes::box({0.4f, 0.4f * h, 0.4f}, kTrunk), base + Vector3(0.0f, 0.2f * h, 0.0f));
  b.add(shapes::cone(0.3f * h, 0.75f * h, 6, i % 3 == 0 ? kGrassDark : kGreen),
        base + Vector3(0.0f, 0.58f * h, 0.0f));
}

// A tower with a light on top: red on the port hand, green on the starboard hand.
void addBeacon(MeshBuilder& b, Vector3 base, const Vector4& band) {
  b.add(shapes::cylinder(1.0f, 5.0f, 10, kWhite), base + Vector3(0.0f, 2.5f, 0.0f));
  b.add(shapes::cylinder(1.03f, 1.2f, 10, band), base + Vector3(0.0f, 3.2f, 0.0f));
  b.add(shapes::cylinder(0.6f, 0.9f, 8, kLamp), base + Vector3(0.0f, 5.45f, 0.0f));
  b.add(shapes::cone(0.8f, 0.8f, 8, band), base + Vector3(0.0f, 6.3f, 0.0f));
}

// The quay is drawn in stretches, so each is merged with what stands near it and a camera that
// sees one end of a long wall does not draw the other.
constexpr float kStretchLength = 160.0f;
// How far the town reaches back from the quay, and past the ends of the wall.
constexpr float kTownReach = 140.0f;

// The part of the quay whose positions along the wall lie in [from, to): stone with a coping,
// bollards and lamps on the water's edge, fenders, and with `town` the land behind, its houses
// and trees. Every stretch places its things on the same grid, so the stretches join up.
void quayStretch(MeshBuilder& b, const LandBlock& block, const Frame& f, float water, bool town,
                 float from, float to) {
  const float top = 0.5f * block.box.size.y;
  const float start = std::max(from, -0.5f * f.length);
  const float end = std::min(to, 0.5f * f.length);
  const Vector3 along = glm::abs(f.along);
  const Vector3 across = glm::abs(f.out);
  if (end > start) {
    const float mid = 0.5f * (start + end);
    b.add(shapes::box(along * (end - start) + across * f.depth + Vector3(0, block.box.size.y, 0),
                      kStone),
          f.at(mid, 0.0f, 0.0f));
    b.add(shapes::box(along * (end - start) + across * (f.depth + 0.6f) + Vector3(0, 0.5f, 0),
                      kCoping),
          f.at(mid, top, 0.0f));
  }
  auto inside = [&](float u) { return u >= from && u < to; };
  const float edge = -0.5f * f.depth;
  const float lip = top + 0.25f;
  for (float u = -0.5f * f.length + 6.0f; u < 0.5f * f.length - 4.0f; u += 16.0f) {
    if (!inside(u)) continue;
    addBollard(b, f.at(u, lip, edge + 1.2f));
    b.add(shapes::box({0.9f, 1.4f, 0.5f}, kIron), f.at(u + 8.0f, water + 1.2f, edge - 0.3f),
          f.facingWater());
  }
  for (float u = -0.5f * f.length + 18.0f; u < 0.5f * f.length - 10.0f; u += 40.0f) {
    if (inside(u)) addLamp(b, f.at(u, lip, edge + 3.0f));
  }
  if (!town) return;
  const float landFrom = std::max(from, -0.5f * f.length - kTownReach);
  const float landTo = std::min(to, 0.5f * f.length + kTownReach);
  const float landMid = 0.5f * (landFrom + landTo);
  const Vector3 land = along * (landTo - landFrom) + across * kTownReach + Vector3(0, 0.6f, 0);
  const float slab = 0.5f * f.depth + 0.5f * kTownReach;
  b.add(shapes::box(land, kPaving), f.at(landMid, top - 0.05f, slab));
  b.add(shapes::box(land, kGrass), f.at(landMid, top + 0.1f, slab + 30.0f));
  int i = static_cast<int>(block.box.center.x + block.box.center.z);
  for (float v : {4.0f, 24.0f}) {
    for (float u = -0.5f * f.length - 20.0f; u < 0.5f * f.length + 20.0f;
         u += 10.0f + 5.0f * scatter(i, 7), ++i) {
      if (inside(u)) addHouse(b, f.at(u, lip, v + 3.0f * scatter(i, 8)), f.facingWater(), i);
    }
  }
  for (float u = -0.5f * f.length; u < 0.5f * f.length; u += 9.0f, ++i) {
    if (!inside(u)) continue;
    addTree(b, f.at(u + 4.0f * scatter(i, 9), top + 0.4f, 46.0f + 30.0f * scatter(i, 10)), i);
  }
}

// Rubble mound with a concrete crest and a beacon at each end.
void breakwater(MeshBuilder& b, const LandBlock& block, const Frame& f, float water) {
  const Vector3 size = block.box.size;
  const float top = 0.5f * size.y;
  b.add(shapes::box(size - Vector3(0.0f, 0.4f, 0.0f), kRubble), Vector3(0.0f, -0.2f, 0.0f));
  b.add(shapes::box(glm::abs(f.along) * (f.length - 1.0f) + glm::abs(f.out) * (0.55f * f.depth) +
                        Vector3(0.0f, 0.8f, 0.0f),
                    kCoping),
        Vector3(0.0f, top - 0.3f, 0.0f));
  int i = static_cast<int>(block.box.center.x * 3.0f + block.box.center.z);
  for (float u = -0.5f * f.length + 1.5f; u < 0.5f * f.length - 1.0f; u += 3.2f) {
    for (float side : {-1.0f, 1.0f}) {
      const float s = 2.0f + 1.6f * scatter(i, 11);
      b.add(shapes::box({s, 0.7f * s, s}, i % 2 ? kRubble : kRubbleLight),
            f.at(u, water + 0.3f + 0.6f * scatter(i, 12), side * (0.5f * f.depth + 0.2f)),
            platform::eulerDegrees(25.0f * scatter(i, 13) - 12.0f, 90.0f * scatter(i, 14),
                                   25.0f * scatter(i, 15) - 12.0f));
      ++i;
    }
  }
  addBeacon(b, f.at(0.5f * f.length - 2.5f, top, 0.0f), kGreen);
  addBeacon(b, f.at(-0.5f * f.length + 2.5f, top, 0.0f), kRed);
}

// Sand at the waterline, grass above, rocks and a stand of trees.
void island(MeshBuilder& b, const LandBlock& block, const Frame& f, float water) {
  const Vector3 size = block.box.size;
  const float top = 0.5f * size.y;
  const float belowWater = water + 0.5f * size.y;
  b.add(shapes::box({size.x, belowWater, size.z}, kSand),
        Vector3(0.0f, water - 0.5f * belowWater, 0.0f));
  b.add(shapes::roundedBox({size.x, 1.6f, size.z}, 0.7f, 2, kSand),
        Vector3(0.0f, water + 0.3f, 0.0f));
  const float hill = top - water;
  b.add(shapes::roundedBox({size.x - 3.0f, hill, size.z - 3.0f}, std::min(2.5f, 0.45f * hill), 2,
                           kGrass),
        Vector3(0.0f, water + 0.5f * hill, 0.0f));
  // A knoll in the middle breaks the island's flat top.
  b.add(shapes::roundedBox({0.45f * size.x, 4.0f, 0.45f * size.z}, 1.8f, 2, kGrassDark),
        Vector3(0.0f, top + 0.6f, 0.0f));
  int i = static_cast<int>(block.box.center.x + 7.0f * block.box.center.z);
  const float area = size.x * size.z;
  const int trees = std::clamp(static_cast<int>(area / 60.0f), 3, 60);
  for (int t = 0; t < trees; ++t, ++i) {
    const float u = (scatter(i, 16) - 0.5f) * (f.length - 6.0f);
    const float v = (scatter(i, 17) - 0.5f) * (f.depth - 6.0f);
    const bool onKnoll = std::abs(u) < 0.19f * f.length && std::abs(v) < 0.19f * f.depth;
    addTree(b, f.at(u, top - 0.1f + (onKnoll ? 2.5f : 0.0f), v), i);
  }
  for (int r = 0; r < trees / 2 + 2; ++r, ++i) {
    const float u = (scatter(i, 18) - 0.5f) * f.length;
    const float side = scatter(i, 19) < 0.5f ? -1.0f : 1.0f;
    const float s = 1.2f + 1.5f * scatter(i, 20);
    b.add(shapes::box(Vector3(s), kRubbleLight), f.at(u, water + 0.2f, side * 0.5f * f.depth),
          platform::eulerDegrees(20.0f, 70.0f * scatter(i, 21), 10.0f));
  }
}

platform::SharedMesh buoyMesh(const Vector4& colour) {
  MeshBuilder b;
  b.add(shapes::cylinder(0.7f, 1.4f, 10, colour), Vector3(0.0f, 0.2f, 0.0f));
  b.add(shapes::cone(0.55f, 1.1f, 10, colour), Vector3(0.0f, 1.45f, 0.0f));
  b.add(shapes::cylinder(0.72f, 0.3f, 10, kWhite), Vector3(0.0f, 0.7f, 0.0f));
  b.add(shapes::sphere(0.18f, 8, 6, kLamp), Vector3(0.0f, 2.1f, 0.0f));
  return b.share();
}

}  // namespace

void attachLandArt(platform::GameObject& object, const LandBlock& block, const LevelData& level,
                   bool town) {
  const Frame f = frameOf(block, level);
  const float water = level.waterLevel - block.box.center.y;
  if (block.kind != "island" && block.kind != "breakwater") {
    const int stretches = std::max(1, static_cast<int>(std::ceil(f.length / kStretchLength)));
    for (int k = 0; k < stretches; ++k) {
      // The first and last stretches take in what lies past the wall's ends.
      const float from = k == 0 ? -1e9f : -0.5f * f.length + kStretchLength * k;
      const float to = k + 1 == stretches ? 1e9f : -0.5f * f.length + kStretchLength * (k + 1);
      MeshBuilder b;
      quayStretch(b, block, f, water, town, from, to);
      platform::GameObject& stretch =
          makeNode("Stretch_" + std::to_string(k + 1), &object.transform(), Vector3{0.0f});
      // Drawn as far as the land it belongs to.
      stretch.setLayer(object.layer());
      attachMesh(stretch, b.share(), {}, true);
    }
    return;
  }
  MeshBuilder b;
  if (block.kind == "island") {
    island(b, block, f, water);
  } else {
    breakwater(b, block, f, water);
  }
  attachMesh(object, b.share(), {}, true);
}

void attachShoalArt(platform::GameObject& border, const BoxData& shoal, float waterLevel) {
  const float water = waterLevel - border.transform().position().y;
  const Vector3 half = 0.5f * shoal.size;
  MeshBuilder b;
  const platform::SharedMesh yellow = buoyMesh(kYellow);
  for (float x : {-half.x, 0.0f, half.x}) {
    for (float z : {-half.z, 0.0f, half.z}) {
      if (x == 0.0f && z == 0.0f) continue;
      b.add(*yellow, Vector3(x, water, z));
    }
  }
  // Rocks just breaking the surface in the middle.
  for (int i = 0; i < 6; ++i) {
    const float s = 1.0f + 1.5f * scatter(i, 22);
    b.add(shapes::box(Vector3(s, 0.6f * s, s), kRubble),
          Vector3((scatter(i, 23) - 0.5f) * shoal.size.x * 0.6f, water,
                  (scatter(i, 24) - 0.5f) * shoal.size.z * 0.6f),
          platform::eulerDegrees(15.0f, 60.0f * static_cast<float>(i), 0.0f));
  }
  attachMesh(makeNode("Buoys", &border.transform(), Vector3{0.0f}), b.share(), {}, true);
}

}  // namespace scenes
