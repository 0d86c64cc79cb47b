// Boat meshes: the look's colours and proportions on a hull the size of the boat's collider.
#include "scenes/all_levels/boat_art.h"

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

constexpr Vector4 kGlass{0.10f, 0.16f, 0.24f, 1.0f};
constexpr Vector4 kBlack{0.08f, 0.08f, 0.09f, 1.0f};
constexpr Vector4 kBottom{0.55f, 0.13f, 0.10f, 1.0f};
constexpr Vector4 kWhite{0.95f, 0.95f, 0.93f, 1.0f};
constexpr float kDeck = 1.0f;

HullShape hullOf(const BoatData& boat) {
  HullShape hull;
  hull.length = boat.hullSize.z;
  hull.beam = boat.hullSize.x;
  hull.keel = boat.hullCollider.center.y - 0.5f * boat.hullCollider.size.y;
  hull.deck = kDeck;
  hull.band = 0.15f;
  hull.pointedBow = boat.look.bow != "round";
  hull.bowRise = hull.pointedBow ? 0.45f : 0.2f;
  hull.transom = hull.pointedBow ? 0.8f : 0.9f;
  return hull;
}

// The passenger saloon: waist-high sides, corner posts and a roof, open so the seated show.
void addSaloon(MeshBuilder& b, const BoatLook& look, float width, float front, float back) {
  const float length = front - back;
  const float mid = 0.5f * (front + back);
  const float height = look.cabinHeight;
  const Vector4 cabin = opaque(look.cabin);
  const Vector4 trim = opaque(look.trim);
  for (float side : {-1.0f, 1.0f}) {
    b.add(shapes::box({0.1f, 0.55f, length}, cabin),
          Vector3(side * 0.5f * width, kDeck + 0.3f, mid));
    b.add(shapes::box({0.12f, 0.08f, length + 0.05f}, trim),
          Vector3(side * 0.5f * width, kDeck + 0.6f, mid));
    for (float z : {back + 0.06f, mid, front - 0.06f}) {
      b.add(shapes::box({0.1f, height, 0.1f}, cabin),
            Vector3(side * 0.5f * width, kDeck + 0.5f * height, z));
    }
  }
  b.add(shapes::box({width, 0.55f, 0.1f}, cabin), Vector3(0.0f, kDeck + 0.3f, back));
  // The front is a windscreen over a low wall.
  b.add(shapes::box({width, 0.55f, 0.1f}, cabin), Vector3(0.0f, kDeck + 0.3f, front));
  b.add(shapes::box({width - 0.1f, height - 0.75f, 0.06f}, kGlass),
        Vector3(0.0f, kDeck + 0.55f + 0.5f * (height - 0.6f), front));
  b.add(shapes::roundedBox({width + 0.35f, 0.16f, length + 0.5f}, 0.07f, 2, opaque(look.roof)),
        Vector3(0.0f, kDeck + height + 0.08f, mid));
}

void addFunnels(MeshBuilder& b, const BoatLook& look, float roofTop, float back, float length) {
  for (int i = 0; i < look.funnels; ++i) {
    const float z = back + length * (look.funnels == 1 ? 0.35f : 0.22f + 0.36f * i);
    b.add(shapes::cylinder(0.32f, 1.3f, 10, opaque(look.trim)), Vector3(0.0f, roofTop + 0.6f, z));
    b.add(shapes::cylinder(0.34f, 0.22f, 10, kBlack), Vector3(0.0f, roofTop + 1.3f, z));
    b.add(shapes::cylinder(0.35f, 0.14f, 10, kWhite), Vector3(0.0f, roofTop + 0.75f, z));
  }
}

void addMast(MeshBuilder& b, const BoatLook& look, float roofTop, float z) {
  b.add(shapes::cylinder(0.06f, 2.4f, 6, kWhite), Vector3(0.0f, roofTop + 1.2f, z));
  b.add(shapes::box({1.3f, 0.06f, 0.06f}, kWhite), Vector3(0.0f, roofTop + 1.8f, z));
  b.add(shapes::box({0.04f, 0.45f, 0.7f}, opaque(look.trim)),
        Vector3(0.0f, roofTop + 2.1f, z - 0.38f));
  b.add(shapes::sphere(0.09f, 8, 6, {1.0f, 0.85f, 0.3f, 1.0f}), Vector3(0.0f, roofTop + 2.45f, z));
}

// Rails along the open foredeck, a bollard, a transom board and a lifebuoy.
void addDeckFittings(MeshBuilder& b, const HullShape& hull, const BoatLook& look, float front,
                     float back) {
  const Vector4 trim = opaque(look.trim);
  const float bow = 0.5f * hull.length - 0.6f;
  for (float z = front + 0.5f; z < bow; z += 0.9f) {
    const float w = halfBeamAt(hull, z) - 0.12f;
    for (float side : {-1.0f, 1.0f})
      b.add(shapes::cylinder(0.03f, 0.5f, 5, kWhite), Vector3(side * w, kDeck + 0.3f, z));
  }
  b.add(shapes::cylinder(0.12f, 0.4f, 8, kBlack), Vector3(0.0f, kDeck + 0.2f, bow - 0.4f));
  const float stern = -0.5f * hull.length;
  // A bench across the open afterdeck.
  const float benchZ = 0.5f * (stern + back);
  if (back - stern > 1.5f) {
    const float w = 2.0f * halfBeamAt(hull, benchZ) - 0.7f;
    b.add(shapes::box({w, 0.45f, 0.5f}, opaque(look.cabin)), Vector3(0.0f, kDeck + 0.22f, benchZ));
    b.add(shapes::box({w, 0.5f, 0.1f}, opaque(look.cabin)),
          Vector3(0.0f, kDeck + 0.6f, benchZ - 0.25f));
  }
  b.add(shapes::box({hull.beam * hull.transom * 0.9f, 0.3f, 0.12f}, trim),
        Vector3(0.0f, kDeck - 0.35f, stern - 0.02f));
  // A lifebuoy on the saloon's back wall.
  b.add(shapes::torus(0.22f, 0.06f, 10, 5, {1.0f, 0.45f, 0.1f, 1.0f}),
        Vector3(0.0f, kDeck + 0.32f, back - 0.1f));
}

}  // namespace

platform::SharedMesh boatMesh(const BoatData& boat) {
  const BoatLook& look = boat.look;
  const HullShape hull = hullOf(boat);
  MeshBuilder b;
  addHull(b, hull, kBottom, opaque(look.hull), opaque(look.deck));
  // A trim stripe along the sheer.
  for (float side : {-1.0f, 1.0f}) {
    b.add(shapes::box({0.05f, 0.16f, hull.length * 0.62f}, opaque(look.trim)),
          Vector3(side * (0.5f * hull.beam + 0.01f), kDeck - 0.25f, -0.12f * hull.length));
  }
  // The saloon ends just ahead of the pilot and takes the cabin's share of the length.
  const float length = look.cabinLength * hull.length;
  const float front = std::min(boat.driver.z + 0.7f, 0.5f * hull.length - 1.2f);
  const float back = std::max(front - length, -0.5f * hull.length + 0.5f);
  const float width = 2.0f * std::min(halfBeamAt(hull, front), halfBeamAt(hull, back)) - 0.35f;
  addSaloon(b, look, width, front, back);
  const float roofTop = kDeck + look.cabinHeight + 0.16f;
  addFunnels(b, look, roofTop, back, front - back);
  if (look.mast) addMast(b, look, roofTop, front - 0.6f);
  addDeckFittings(b, hull, look, front, back);
  return b.share();
}

void attachBoatArt(const BoatData& boat, platform::GameObject& model,
                   platform::GameObject& doorFrame, platform::GameObject& gangway) {
  attachMesh(model, boatMesh(boat));
  MeshBuilder door;
  door.add(shapes::box({0.08f, 1.4f, 1.3f}, opaque(boat.look.trim)));
  door.add(shapes::box({0.1f, 0.5f, 0.8f}, kGlass), Vector3(0.0f, 0.3f, 0.0f));
  attachMesh(doorFrame, door.share());
  MeshBuilder plank;
  plank.add(shapes::box({1.8f, 0.08f, 1.1f}, opaque(boat.look.deck)), Vector3(-0.9f, 0.3f, 0.0f));
  for (float z : {-0.55f, 0.55f})
    plank.add(shapes::box({1.8f, 0.05f, 0.05f}, kWhite), Vector3(-0.9f, 1.0f, z));
  attachMesh(gangway, plank.share());
}

}  // namespace scenes
