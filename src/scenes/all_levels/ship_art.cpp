// AI ship meshes: one hull loft per kind with the superstructure that makes the kind readable.
#include "scenes/all_levels/ship_art.h"

#include <algorithm>

#include "platform/render/mesh_builder.h"
#include "platform/render/primitives.h"
#include "scenes/all_levels/art_parts.h"
#include "scenes/all_levels/hull_shape.h"

namespace scenes {

namespace {

using platform::MeshBuilder;
using platform::Vector3;
using platform::Vector4;
namespace shapes = platform::shapes;

constexpr float kKeel = -1.5f;
constexpr Vector4 kGlass{0.10f, 0.15f, 0.22f, 1.0f};
constexpr Vector4 kBlack{0.08f, 0.08f, 0.09f, 1.0f};
constexpr Vector4 kWhite{0.94f, 0.94f, 0.92f, 1.0f};
constexpr Vector4 kBottom{0.50f, 0.14f, 0.12f, 1.0f};
constexpr Vector4 kSteel{0.45f, 0.47f, 0.50f, 1.0f};
constexpr Vector4 kTimber{0.62f, 0.47f, 0.32f, 1.0f};

// A block of superstructure with a band of windows round it.
void addBlock(MeshBuilder& b, Vector3 size, Vector3 at, Vector4 wall, float windows = 0.35f) {
  b.add(shapes::box(size, wall), at);
  if (windows > 0.0f) {
    b.add(shapes::box({size.x + 0.04f, windows * size.y, size.z + 0.04f}, kGlass),
          at + Vector3(0.0f, 0.15f * size.y, 0.0f));
  }
}

void addFunnel(MeshBuilder& b, float radius, float height, Vector3 base, Vector4 colour) {
  b.add(shapes::cylinder(radius, height, 12, colour), base + Vector3(0.0f, 0.5f * height, 0.0f));
  b.add(shapes::cylinder(radius * 1.04f, 0.18f * height, 12, kBlack),
        base + Vector3(0.0f, 0.92f * height, 0.0f));
}

HullShape hullFor(Vector3 size, float deck, bool pointed) {
  HullShape hull;
  hull.length = size.z;
  hull.beam = size.x;
  hull.keel = kKeel;
  hull.band = 0.25f;
  hull.deck = deck;
  hull.pointedBow = pointed;
  hull.bowRise = 0.08f * size.y;
  hull.transom = pointed ? 0.75f : 0.95f;
  return hull;
}

void tug(MeshBuilder& b, Vector3 s, Vector4 paint) {
  const float deck = 0.9f;
  const float top = s.y + kKeel;
  addHull(b, hullFor(s, deck, false), kBottom, paint, kSteel);
  // A fender round the bow and along the sides.
  b.add(shapes::box({s.x + 0.3f, 0.35f, 0.7f * s.z}, kBlack), Vector3(0.0f, 0.55f, -0.05f * s.z));
  const float house = top - deck - 0.5f;
  addBlock(b, {0.6f * s.x, house, 0.3f * s.z}, {0.0f, deck + 0.5f * house, 0.08f * s.z}, kWhite);
  b.add(shapes::box({0.66f * s.x, 0.12f, 0.34f * s.z}, paint),
        Vector3(0.0f, deck + house, 0.08f * s.z));
  addFunnel(b, 0.16f * s.x, 0.45f * s.y, {0.0f, deck + 0.4f * house, -0.16f * s.z}, paint);
  b.add(shapes::cylinder(0.25f, 0.5f, 8, kBlack), Vector3(0.0f, deck + 0.25f, -0.38f * s.z));
}

void barge(MeshBuilder& b, Vector3 s, Vector4 paint) {
  const float deck = 0.8f;
  addHull(b, hullFor(s, deck, false), kBottom, paint, kSteel);
  const Vector4 crates[] = {{0.85f, 0.35f, 0.15f, 1.0f},
                            {0.2f, 0.45f, 0.7f, 1.0f},
                            {0.9f, 0.75f, 0.2f, 1.0f},
                            {0.3f, 0.55f, 0.35f, 1.0f}};
  const float boxLength = 0.14f * s.z;
  int n = 0;
  for (float z = -0.3f * s.z; z < 0.32f * s.z; z += boxLength + 0.3f) {
    for (float x : {-0.22f * s.x, 0.22f * s.x}) {
      b.add(shapes::box({0.4f * s.x, 1.2f, boxLength}, crates[n++ % 4]),
            Vector3(x, deck + 0.65f, z + 0.5f * boxLength));
    }
  }
  addBlock(b, {0.5f * s.x, 1.6f, 0.1f * s.z}, {0.0f, deck + 0.8f, -0.43f * s.z}, kWhite);
}

void tanker(MeshBuilder& b, Vector3 s, Vector4 paint) {
  const float deck = 2.0f;
  const float top = s.y + kKeel;
  addHull(b, hullFor(s, deck, true), kBottom, paint, {0.45f, 0.5f, 0.45f, 1.0f});
  b.add(shapes::cylinder(0.3f, 0.62f * s.z, 8, kSteel), Vector3(0.0f, deck + 0.4f, 0.05f * s.z),
        platform::eulerDegrees(90.0f, 0.0f, 0.0f));
  for (float z = -0.2f * s.z; z < 0.3f * s.z; z += 0.12f * s.z) {
    b.add(shapes::box({0.8f * s.x, 0.3f, 0.4f}, kSteel), Vector3(0.0f, deck + 0.15f, z));
  }
  // The accommodation block aft, in tiers, with the bridge wings on top.
  const float tier = (top - deck - 1.0f) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    const float shrink = 1.0f - 0.12f * static_cast<float>(i);
    addBlock(b, {0.8f * s.x * shrink, tier, 0.14f * s.z * shrink},
             {0.0f, deck + (static_cast<float>(i) + 0.5f) * tier, -0.36f * s.z}, kWhite);
  }
  b.add(shapes::box({s.x, 0.25f, 0.05f * s.z}, kWhite),
        Vector3(0.0f, deck + 3.0f * tier, -0.32f * s.z));
  addFunnel(b, 0.1f * s.x, 2.2f, {0.0f, deck + 3.0f * tier, -0.43f * s.z}, paint);
}

void ferry(MeshBuilder& b, Vector3 s, Vector4 paint) {
  const float deck = 1.1f;
  const float top = s.y + kKeel;
  addHull(b, hullFor(s, deck, true), kBottom, kWhite, {0.6f, 0.6f, 0.58f, 1.0f});
  b.add(shapes::box({s.x + 0.06f, 0.4f, 0.75f * s.z}, paint), Vector3(0.0f, 0.6f, -0.06f * s.z));
  const float level = (top - deck - 1.2f) / 2.0f;
  addBlock(b, {0.86f * s.x, level, 0.62f * s.z}, {0.0f, deck + 0.5f * level, -0.08f * s.z}, kWhite,
           0.45f);
  addBlock(b, {0.7f * s.x, level, 0.42f * s.z}, {0.0f, deck + 1.5f * level, -0.02f * s.z}, kWhite,
           0.45f);
  addBlock(b, {0.9f * s.x, 0.9f, 0.1f * s.z}, {0.0f, deck + 2.0f * level + 0.45f, 0.14f * s.z},
           kWhite, 0.5f);
  addFunnel(b, 0.09f * s.x, 2.4f, {0.0f, deck + 2.0f * level, -0.18f * s.z}, paint);
  for (float z = -0.35f * s.z; z < 0.2f * s.z; z += 0.14f * s.z) {
    for (float side : {-1.0f, 1.0f}) {
      b.add(shapes::roundedBox({0.5f, 0.5f, 1.6f}, 0.2f, 2, {1.0f, 0.5f, 0.1f, 1.0f}),
            Vector3(side * 0.46f * s.x, deck + 1.5f * level, z));
    }
  }
}

void trawler(MeshBuilder& b, Vector3 s, Vector4 paint) {
  const float deck = 1.0f;
  const float top = s.y + kKeel;
  addHull(b, hullFor(s, deck, true), kBottom, paint, kTimber);
  const float house = std::min(2.0f, top - deck - 0.8f);
  addBlock(b, {0.62f * s.x, house, 0.22f * s.z}, {0.0f, deck + 0.5f * house, 0.16f * s.z}, kWhite);
  b.add(shapes::box({0.68f * s.x, 0.12f, 0.26f * s.z}, paint),
        Vector3(0.0f, deck + house, 0.16f * s.z));
  b.add(shapes::cylinder(0.09f, top - deck + 1.0f, 6, kWhite),
        Vector3(0.0f, deck + 0.5f * (top - deck + 1.0f), 0.02f * s.z));
  b.add(shapes::box({0.05f, 0.05f, 0.5f * s.z}, kWhite), Vector3(0.0f, top - 0.2f, -0.2f * s.z),
        platform::eulerDegrees(-12.0f, 0.0f, 0.0f));
  // The gantry and the net drum at the stern.
  for (float side : {-1.0f, 1.0f}) {
    b.add(shapes::box({0.15f, 2.2f, 0.15f}, {0.9f, 0.55f, 0.1f, 1.0f}),
          Vector3(side * 0.35f * s.x, deck + 1.1f, -0.44f * s.z));
  }
  b.add(shapes::box({0.7f * s.x + 0.15f, 0.15f, 0.15f}, {0.9f, 0.55f, 0.1f, 1.0f}),
        Vector3(0.0f, deck + 2.2f, -0.44f * s.z));
  b.add(shapes::cylinder(0.45f, 0.5f * s.x, 10, {0.2f, 0.45f, 0.35f, 1.0f}),
        Vector3(0.0f, deck + 0.5f, -0.3f * s.z), platform::eulerDegrees(0.0f, 0.0f, 90.0f));
}

void yacht(MeshBuilder& b, Vector3 s, Vector4 paint) {
  const float deck = 0.9f;
  HullShape hull = hullFor(s, deck, true);
  hull.bowRise = 0.5f;
  addHull(b, hull, kWhite, kWhite, kTimber);
  b.add(shapes::box({s.x + 0.06f, 0.22f, 0.8f * s.z}, paint), Vector3(0.0f, 0.5f, -0.05f * s.z));
  b.add(shapes::roundedBox({0.72f * s.x, 0.9f, 0.45f * s.z}, 0.3f, 3, kWhite),
        Vector3(0.0f, deck + 0.45f, -0.08f * s.z));
  b.add(shapes::roundedBox({0.74f * s.x, 0.35f, 0.4f * s.z}, 0.15f, 2, kGlass),
        Vector3(0.0f, deck + 0.55f, -0.06f * s.z));
  b.add(shapes::roundedBox({0.5f * s.x, 0.6f, 0.2f * s.z}, 0.2f, 2, kWhite),
        Vector3(0.0f, deck + 1.15f, -0.12f * s.z));
  b.add(shapes::box({0.6f * s.x, 0.08f, 0.28f * s.z}, paint),
        Vector3(0.0f, deck + 1.5f, -0.14f * s.z));
}

void launch(MeshBuilder& b, Vector3 s, Vector4 paint) {
  const float deck = 0.5f;
  addHull(b, hullFor(s, deck, true), kBottom, paint, kTimber);
  b.add(shapes::box({0.7f * s.x, 0.06f, 0.4f * s.z}, kWhite),
        Vector3(0.0f, deck + 1.5f, -0.05f * s.z));
  for (float x : {-0.33f * s.x, 0.33f * s.x}) {
    for (float z : {-0.22f * s.z, 0.12f * s.z})
      b.add(shapes::box({0.06f, 1.5f, 0.06f}, kWhite), Vector3(x, deck + 0.75f, z));
  }
  b.add(shapes::box({0.7f * s.x, 0.7f, 0.04f}, kGlass), Vector3(0.0f, deck + 0.75f, 0.15f * s.z));
  b.add(shapes::box({0.35f, 0.5f, 0.35f}, kBlack), Vector3(0.0f, deck + 0.25f, -0.44f * s.z));
}

}  // namespace

platform::SharedMesh shipMesh(std::string_view kind, Vector3 size, Vector3 colour) {
  const Vector4 paint = opaque(colour);
  MeshBuilder b;
  if (kind == "barge") {
    barge(b, size, paint);
  } else if (kind == "tanker") {
    tanker(b, size, paint);
  } else if (kind == "ferry") {
    ferry(b, size, paint);
  } else if (kind == "trawler") {
    trawler(b, size, paint);
  } else if (kind == "yacht") {
    yacht(b, size, paint);
  } else if (kind == "shuttle") {
    launch(b, size, paint);
  } else {
    tug(b, size, paint);
  }
  return b.share();
}

}  // namespace scenes
