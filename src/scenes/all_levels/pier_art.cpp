// Pier meshes: planked deck on piles, railings, bollards, a kiosk, flags and a sign, and the
// docking area's frame on the water.
#include "scenes/all_levels/pier_art.h"

#include <cmath>

#include "platform/render/mesh_builder.h"
#include "platform/render/primitives.h"
#include "scenes/all_levels/art_parts.h"
#include "scenes/all_levels/object_parts.h"

namespace scenes {

namespace {

using platform::MeshBuilder;
using platform::Vector3;
using platform::Vector4;
namespace shapes = platform::shapes;

constexpr Vector4 kPlank{0.60f, 0.45f, 0.30f, 1.0f};
constexpr Vector4 kPlankDark{0.48f, 0.35f, 0.23f, 1.0f};
constexpr Vector4 kPile{0.34f, 0.25f, 0.18f, 1.0f};
constexpr Vector4 kIron{0.16f, 0.17f, 0.19f, 1.0f};
constexpr Vector4 kWhite{0.95f, 0.95f, 0.93f, 1.0f};
const Vector3 kPickupColour{0.15f, 0.72f, 0.3f};
const Vector3 kDropColour{0.98f, 0.5f, 0.1f};

}  // namespace

void attachPierArt(platform::GameObject& deck, platform::GameObject& area, const PierData& pier,
                   bool pickup, float waterLevel) {
  const Vector3 size = pier.deck.size;
  const Vector4 mark = opaque(pickup ? kPickupColour : kDropColour);
  // In the deck's frame: the dock lies on the `dockSide` of x; the pier runs along z.
  const Vector3 toDock = glm::inverse(platform::eulerDegrees(0.0f, pier.deck.yaw, 0.0f)) *
                         (pier.dock.center - pier.deck.center);
  const float dockSide = toDock.x >= 0.0f ? 1.0f : -1.0f;
  const float top = 0.5f * size.y;
  const float water = waterLevel - pier.deck.center.y;
  const float halfX = 0.5f * size.x;
  const float halfZ = 0.5f * size.z;

  MeshBuilder b;
  b.add(shapes::box({size.x, 0.4f, size.z}, kPlank), Vector3(0.0f, top - 0.2f, 0.0f));
  for (float z = -halfZ + 0.6f; z < halfZ; z += 1.2f)
    b.add(shapes::box({size.x + 0.02f, 0.05f, 0.12f}, kPlankDark), Vector3(0.0f, top, z));
  for (float z = -halfZ + 0.5f; z <= halfZ; z += 4.0f) {
    for (float x : {-halfX + 0.3f, halfX - 0.3f}) {
      const float length = top - water + 2.0f;
      b.add(shapes::cylinder(0.28f, length, 8, kPile), Vector3(x, top - 0.5f * length, z));
    }
  }
  // The railing keeps to the far side; bollards and a painted edge line the docking side.
  const float rail = -dockSide * (halfX - 0.15f);
  for (float z = -halfZ + 0.5f; z <= halfZ; z += 2.5f)
    b.add(shapes::box({0.1f, 1.0f, 0.1f}, kWhite), Vector3(rail, top + 0.5f, z));
  b.add(shapes::box({0.1f, 0.1f, size.z - 0.6f}, kWhite), Vector3(rail, top + 1.0f, 0.0f));
  b.add(shapes::box({0.25f, 0.12f, size.z}, mark),
        Vector3(dockSide * (halfX - 0.12f), top + 0.06f, 0.0f));
  for (float z = -halfZ + 3.0f; z < halfZ - 2.0f; z += 8.0f) {
    b.add(shapes::cylinder(0.22f, 0.55f, 8, kIron),
          Vector3(dockSide * (halfX - 0.6f), top + 0.28f, z));
  }
  // A kiosk with a roof in the pier's colour at the end away from the dock's middle, a flag at
  // each end and a sign facing the dock.
  const float kioskZ = toDock.z > 0.0f ? -halfZ + 2.5f : halfZ - 2.5f;
  b.add(shapes::box({size.x - 1.6f, 2.4f, 3.0f}, kWhite),
        Vector3(-dockSide * 0.5f, top + 1.2f, kioskZ));
  b.add(shapes::roundedBox({size.x - 0.6f, 0.3f, 4.0f}, 0.12f, 2, mark),
        Vector3(-dockSide * 0.5f, top + 2.55f, kioskZ));
  for (float z : {-halfZ + 0.4f, halfZ - 0.4f}) {
    b.add(shapes::cylinder(0.07f, 6.0f, 6, kWhite),
          Vector3(-dockSide * (halfX - 0.3f), top + 3.0f, z));
    b.add(shapes::box({0.05f, 1.0f, 1.6f}, mark),
          Vector3(-dockSide * (halfX - 0.3f), top + 5.4f, z - 0.85f));
  }
  const float signZ = glm::clamp(toDock.z, -halfZ + 2.0f, halfZ - 2.0f);
  for (float dz : {-1.4f, 1.4f})
    b.add(shapes::box({0.12f, 3.2f, 0.12f}, kWhite),
          Vector3(-dockSide * 0.8f, top + 1.6f, signZ + dz));
  b.add(shapes::box({0.15f, 1.3f, 3.6f}, mark), Vector3(-dockSide * 0.8f, top + 3.2f, signZ));
  b.add(shapes::box({0.2f, 0.2f, 3.8f}, kWhite), Vector3(-dockSide * 0.8f, top + 3.9f, signZ));
  attachMesh(deck, b.share(), {}, true);

  // The docking area as a frame on the water, filled faintly.
  const Vector3 dock = pier.dock.size;
  const float y = waterLevel - pier.dock.center.y + 0.3f;
  MeshBuilder frame;
  frame.add(shapes::box({dock.x, 0.02f, dock.z}, shapes::kWhite), Vector3(0.0f, y, 0.0f));
  platform::GameObject& marks = makeNode("DockMark", &area.transform(), Vector3{0.0f});
  attachMesh(marks, frame.share(), overlay(pickup ? kPickupColour : kDropColour, 0.3f));
  MeshBuilder edge;
  for (float side : {-1.0f, 1.0f}) {
    edge.add(shapes::box({0.5f, 0.04f, dock.z}, shapes::kWhite),
             Vector3(side * 0.5f * dock.x, y + 0.02f, 0.0f));
    edge.add(shapes::box({dock.x, 0.04f, 0.5f}, shapes::kWhite),
             Vector3(0.0f, y + 0.02f, side * 0.5f * dock.z));
  }
  attachMesh(makeNode("DockEdge", &area.transform(), Vector3{0.0f}), edge.share(),
             overlay(pickup ? kPickupColour : kDropColour, 0.85f));
}

}  // namespace scenes
