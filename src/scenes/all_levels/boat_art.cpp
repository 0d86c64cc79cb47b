// Boat meshes: each kind of boat its own superstructure on a hull the size of the boat's collider.
#include "scenes/all_levels/boat_art.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_builder.h"
#include "platform/render/primitives.h"
#include "scenes/all_levels/art_parts.h"
#include "scenes/all_levels/boat_parts.h"
#include "scenes/all_levels/hull_shape.h"

namespace scenes {

namespace {

using platform::MeshBuilder;
using platform::Vector3;
using platform::Vector4;
namespace shapes = platform::shapes;
using namespace boat_parts;

constexpr Vector4 kBottom{0.55f, 0.13f, 0.10f, 1.0f};
constexpr Vector4 kFender{0.12f, 0.1f, 0.09f, 1.0f};

// What every kind builds on: the boat's sizes, colours and the places of its people.
struct Plan {
  const BoatData& boat;
  HullShape hull;
  Vector4 paint, trim, deck, cabin, roof;
  float front = 0.0f;  // the saloon's front, just ahead of the pilot
  float back = 0.0f;   // the saloon's back, behind the last row of seats
  float bow = 0.0f;    // the stem
  float stern = 0.0f;  // the transom

  float widthAt(float z, float margin = 0.35f) const {
    return 2.0f * std::min(halfBeamAt(hull, z), halfBeamAt(hull, front)) - margin;
  }
  // The saloon that covers the pilot and every seat.
  Span saloon() const { return {back, front, std::min(widthAt(front), widthAt(back)), kDeck}; }
};

Plan planOf(const BoatData& boat) {
  const BoatLook& look = boat.look;
  Plan p{boat,
         {},
         opaque(look.hull),
         opaque(look.trim),
         opaque(look.deck),
         opaque(look.cabin),
         opaque(look.roof)};
  HullShape& hull = p.hull;
  hull.length = boat.hullSize.z;
  hull.beam = boat.hullSize.x;
  hull.keel = boat.hullCollider.center.y - 0.5f * boat.hullCollider.size.y;
  hull.deck = kDeck;
  hull.band = 0.15f;
  hull.pointedBow = look.bow != "round";
  hull.bowRise = hull.pointedBow ? 0.45f : 0.2f;
  hull.transom = hull.pointedBow ? 0.8f : 0.9f;
  p.bow = 0.5f * hull.length;
  p.stern = -p.bow;
  float lastSeat = boat.driver.z;
  for (const Vector3& seat : boat.seats) lastSeat = std::min(lastSeat, seat.z);
  p.front = std::min(boat.driver.z + 0.7f, p.bow - 1.2f);
  p.back =
      std::max(std::min(lastSeat - 0.6f, p.front - look.cabinLength * hull.length), p.stern + 0.5f);
  return p;
}

void addTrimStripe(MeshBuilder& b, const Plan& p, float share) {
  for (float side : {-1.0f, 1.0f}) {
    b.add(shapes::box({0.05f, 0.16f, p.hull.length * share}, p.trim),
          Vector3(side * (0.5f * p.hull.beam + 0.01f), kDeck - 0.25f, -0.05f * p.hull.length));
  }
}

// A bench across the afterdeck and a lifebuoy on the saloon's back wall.
void addAfterdeck(MeshBuilder& b, const Plan& p) {
  const float z = 0.5f * (p.stern + p.back);
  if (p.back - p.stern > 1.5f) {
    const float w = 2.0f * halfBeamAt(p.hull, z) - 0.7f;
    b.add(shapes::box({w, 0.45f, 0.5f}, p.cabin), Vector3(0.0f, kDeck + 0.22f, z));
    b.add(shapes::box({w, 0.5f, 0.1f}, p.cabin), Vector3(0.0f, kDeck + 0.6f, z - 0.25f));
  }
  b.add(shapes::torus(0.22f, 0.06f, 10, 5, {1.0f, 0.45f, 0.1f, 1.0f}),
        Vector3(0.0f, kDeck + 0.32f, p.back - 0.1f));
}

float roofTop(const Plan& p) {
  return kDeck + p.boat.look.cabinHeight + 0.16f;
}

// An open boat under a fringed canopy, with a long varnished foredeck.
void buildLaunch(MeshBuilder& b, Plan& p) {
  addHull(b, p.hull, kBottom, p.paint, p.deck);
  addTrimStripe(b, p, 0.8f);
  Span canopy = p.saloon();
  canopy.back = p.stern + 0.8f;
  for (float z = canopy.back + 0.3f; z < p.front - 0.5f; z += 1.1f) {
    b.add(shapes::box({canopy.width - 0.3f, 0.4f, 0.4f}, p.deck), Vector3(0.0f, kDeck + 0.2f, z));
  }
  addCanopy(b, canopy, p.boat.look.cabinHeight, p.trim, p.roof);
  b.add(shapes::box({canopy.width, 0.3f, 0.1f}, p.trim), Vector3(0.0f, kDeck + 0.15f, p.front));
  addRails(b, p.hull, p.front + 0.5f, p.bow - 0.8f, kDeck);
  // A flagstaff at the stern.
  b.add(shapes::cylinder(0.04f, 1.4f, 5, kWhite), Vector3(0.0f, kDeck + 0.7f, p.stern + 0.3f));
  b.add(shapes::box({0.03f, 0.35f, 0.55f}, p.trim), Vector3(0.0f, kDeck + 1.2f, p.stern + 0.05f));
}

// Low and fast: a cuddy on the foredeck, an open saloon, a light mast.
void buildWaterTaxi(MeshBuilder& b, Plan& p) {
  p.hull.bowRise = 0.3f;
  p.hull.transom = 0.85f;
  addHull(b, p.hull, kBottom, p.paint, p.deck);
  addTrimStripe(b, p, 0.85f);
  const float cuddyBack = p.front + 0.1f;
  const float cuddyFront = p.bow - 1.0f;
  const float w = 2.0f * halfBeamAt(p.hull, cuddyFront) - 0.2f;
  b.add(shapes::roundedBox({w, 0.6f, cuddyFront - cuddyBack}, 0.25f, 2, p.cabin),
        Vector3(0.0f, kDeck + 0.25f, 0.5f * (cuddyBack + cuddyFront)));
  b.add(shapes::box({w * 0.7f, 0.05f, 0.5f * (cuddyFront - cuddyBack)}, kGlass),
        Vector3(0.0f, kDeck + 0.56f, 0.5f * (cuddyBack + cuddyFront)));
  addOpenSaloon(b, p.saloon(), p.boat.look.cabinHeight, p.cabin, p.trim, p.roof);
  addMast(b, {0.0f, roofTop(p), p.front - 0.6f}, 1.6f, p.trim);
  addAfterdeck(b, p);
}

// A long glazed saloon nearly from end to end under a flat roof with a raised lantern.
void buildWaterBus(MeshBuilder& b, Plan& p) {
  p.hull.pointedBow = false;
  p.hull.bowRise = 0.15f;
  p.hull.transom = 0.95f;
  addHull(b, p.hull, kBottom, p.paint, p.deck);
  addTrimStripe(b, p, 0.9f);
  Span hall = p.saloon();
  hall.back = p.stern + 0.8f;
  hall.width = p.widthAt(hall.back, 0.2f);
  addOpenSaloon(b, hall, p.boat.look.cabinHeight, p.cabin, p.trim, p.roof, true);
  const float top = roofTop(p);
  b.add(shapes::box({hall.width * 0.6f, 0.35f, hall.length() * 0.5f}, p.cabin),
        Vector3(0.0f, top + 0.17f, hall.middle()));
  b.add(shapes::box({hall.width * 0.62f, 0.16f, hall.length() * 0.3f}, kGlass),
        Vector3(0.0f, top + 0.2f, hall.middle()));
  addFunnel(b, {0.0f, top, hall.back + 0.8f}, 0.28f, 0.9f, p.trim);
  // Rubbing strakes: a water bus leans on its landings.
  for (float side : {-1.0f, 1.0f}) {
    b.add(shapes::box({0.14f, 0.14f, p.hull.length * 0.8f}, kFender),
          Vector3(side * (0.5f * p.hull.beam + 0.02f), kDeck - 0.05f, 0.0f));
  }
}

// A narrow hull between paddle boxes, a tall thin funnel and a mast forward.
void buildPaddleSteamer(MeshBuilder& b, Plan& p) {
  const float fullBeam = p.hull.beam;
  p.hull.beam = 0.74f * fullBeam;
  p.hull.pointedBow = true;
  p.hull.bowRise = 0.5f;
  addHull(b, p.hull, kBottom, p.paint, p.deck);
  addTrimStripe(b, p, 0.8f);
  addOpenSaloon(b, p.saloon(), p.boat.look.cabinHeight, p.cabin, p.trim, p.roof);
  const float boxZ = p.back - 1.1f;
  for (float side : {-1.0f, 1.0f}) {
    addPaddleBox(b, side, 0.5f * fullBeam - 0.28f, boxZ, 1.0f, p.roof, p.trim);
  }
  const float top = roofTop(p);
  addFunnel(b, {0.0f, top, p.saloon().middle() - 0.4f}, 0.26f, 2.6f, p.trim);
  addMast(b, {0.0f, kDeck, p.bow - 1.4f}, 3.4f, p.trim);
  addRails(b, p.hull, p.front + 0.4f, p.bow - 1.0f, kDeck);
}

// A tug's hull: a high bow with a fender, a tall wheelhouse, one squat funnel, tyres along.
void buildTugFerry(MeshBuilder& b, Plan& p) {
  p.hull.pointedBow = false;
  p.hull.bowRise = 0.9f;
  p.hull.transom = 0.9f;
  addHull(b, p.hull, kBottom, p.paint, p.deck);
  const Span house{p.boat.driver.z - 0.9f, p.front, p.widthAt(p.front, 0.7f), kDeck};
  addWheelhouse(b, house, p.boat.look.cabinHeight + 0.2f, p.cabin, p.roof);
  Span saloon = p.saloon();
  saloon.front = house.back - 0.05f;
  addOpenSaloon(b, saloon, p.boat.look.cabinHeight - 0.3f, p.cabin, p.trim, p.roof);
  addFunnel(b, {0.0f, kDeck + p.boat.look.cabinHeight - 0.1f, saloon.middle()}, 0.55f, 1.1f,
            p.trim);
  b.add(shapes::torus(0.55f * p.hull.beam * 0.5f, 0.22f, 14, 6, kFender),
        Vector3(0.0f, kDeck + 0.1f, p.bow - 0.35f), platform::eulerDegrees(90.0f, 0.0f, 0.0f),
        Vector3(1.0f, 0.6f, 1.0f));
  for (float side : {-1.0f, 1.0f}) {
    for (float z = p.stern + 1.0f; z < p.bow - 2.0f; z += 1.6f) {
      b.add(shapes::torus(0.28f, 0.09f, 10, 4, kFender),
            Vector3(side * (halfBeamAt(p.hull, z) + 0.05f), kDeck - 0.35f, z),
            platform::eulerDegrees(0.0f, 90.0f, 0.0f));
    }
  }
  addMast(b, {0.0f, kDeck + p.boat.look.cabinHeight + 0.36f, house.middle()}, 1.4f, p.trim);
}

// Both ends alike, a long saloon, and a raised bridge at each end under a central funnel.
void buildDoubleEnded(MeshBuilder& b, Plan& p) {
  p.hull.doubleEnded = true;
  p.hull.pointedBow = false;
  p.hull.bowRise = 0.3f;
  addHull(b, p.hull, kBottom, p.paint, p.deck);
  addTrimStripe(b, p, 0.9f);
  Span hall = p.saloon();
  hall.back = -hall.front;
  hall.width = p.widthAt(hall.front, 0.3f);
  addOpenSaloon(b, hall, p.boat.look.cabinHeight, p.cabin, p.trim, p.roof, true);
  const float top = roofTop(p);
  for (float end : {-1.0f, 1.0f}) {
    const float z = end * (hall.front - 0.9f);
    const Span bridge{z - 0.6f, z + 0.6f, hall.width * 0.7f, top};
    b.add(shapes::box({bridge.width, 0.9f, bridge.length()}, p.cabin),
          Vector3(0.0f, top + 0.45f, z));
    b.add(shapes::box({bridge.width + 0.02f, 0.35f, bridge.length() + 0.02f}, kGlass),
          Vector3(0.0f, top + 0.6f, z));
    b.add(
        shapes::roundedBox({bridge.width + 0.3f, 0.12f, bridge.length() + 0.3f}, 0.05f, 2, p.roof),
        Vector3(0.0f, top + 0.96f, z));
  }
  addFunnel(b, {0.0f, top, 0.0f}, 0.4f, 1.5f, p.trim);
  addRails(b, p.hull, p.stern + 0.5f, hall.back - 0.3f, kDeck);
  addRails(b, p.hull, hall.front + 0.3f, p.bow - 0.5f, kDeck);
}

// Two slim hulls under a bridging deck and a wide, dark-glazed saloon.
void buildCatamaran(MeshBuilder& b, Plan& p) {
  const float beam = p.hull.beam;
  HullShape side = p.hull;
  side.beam = 0.3f * beam;
  side.pointedBow = true;
  side.bowRise = 0.25f;
  side.deck = kDeck - 0.3f;
  for (float s : {-1.0f, 1.0f}) {
    MeshBuilder one;
    addHull(one, side, kBottom, p.paint, p.paint);
    b.add(one.build(), Vector3(s * 0.35f * beam, 0.0f, 0.0f));
  }
  // The bridging deck, pointed at the bow.
  const std::vector<platform::Vector2> outline{{-0.5f * beam, p.stern + 0.2f},
                                               {0.5f * beam, p.stern + 0.2f},
                                               {0.5f * beam, p.bow - 2.2f},
                                               {0.0f, p.bow - 0.6f},
                                               {-0.5f * beam, p.bow - 2.2f}};
  b.add(shapes::extrude(outline, 0.32f, p.paint), Vector3(0.0f, kDeck - 0.3f, 0.0f));
  b.add(shapes::extrude(outline, 0.04f, p.deck), Vector3(0.0f, kDeck, 0.0f));
  Span hall{p.back, p.front, beam - 0.3f, kDeck};
  addOpenSaloon(b, hall, p.boat.look.cabinHeight, p.cabin, p.trim, p.roof, true);
  // A swept roof that runs on past the saloon's back.
  b.add(shapes::box({beam - 0.1f, 0.1f, 1.6f}, p.roof),
        Vector3(0.0f, roofTop(p) - 0.05f, hall.back - 0.6f),
        platform::eulerDegrees(-6.0f, 0.0f, 0.0f));
  addRails(b, p.hull, p.front + 0.4f, p.bow - 2.4f, kDeck);
}

// A box hull with a bow ramp, high bulwarks, a canopy and a wheelhouse tower aft.
void buildLandingCraft(MeshBuilder& b, Plan& p) {
  p.hull.pointedBow = false;
  p.hull.bowRise = 0.0f;
  p.hull.transom = 1.0f;
  addHull(b, p.hull, kBottom, p.paint, p.deck);
  const float w = p.widthAt(0.0f, 0.1f);
  for (float side : {-1.0f, 1.0f}) {
    b.add(shapes::box({0.12f, 0.7f, p.hull.length - 2.0f}, p.paint),
          Vector3(side * 0.5f * w, kDeck + 0.35f, -0.5f));
    b.add(shapes::box({0.16f, 0.1f, p.hull.length - 2.0f}, p.trim),
          Vector3(side * 0.5f * w, kDeck + 0.72f, -0.5f));
  }
  // The ramp, raised, across the bow.
  b.add(shapes::box({p.widthAt(p.bow - 1.0f, 0.5f), 1.3f, 0.16f}, p.trim),
        Vector3(0.0f, kDeck + 0.55f, p.bow - 0.9f), platform::eulerDegrees(-18.0f, 0.0f, 0.0f));
  Span shade = p.saloon();
  shade.width = w - 0.3f;
  addCanopy(b, shade, p.boat.look.cabinHeight, p.trim, p.roof);
  const Span tower{p.stern + 0.3f, p.stern + 1.8f, w * 0.6f, kDeck};
  addCabin(b, tower, 2.4f, p.cabin, p.roof);
  addMast(b, {0.0f, kDeck + 2.6f, tower.middle()}, 1.2f, p.trim);
}

// A sailing hull with a bowsprit, a tall mast and a furled sail on its boom.
void buildMotorSailer(MeshBuilder& b, Plan& p) {
  p.hull.bowRise = 0.6f;
  p.hull.transom = 0.7f;
  addHull(b, p.hull, kBottom, p.paint, p.deck);
  addTrimStripe(b, p, 0.7f);
  addOpenSaloon(b, p.saloon(), p.boat.look.cabinHeight, p.cabin, p.trim, p.roof);
  const float mastZ = p.front + 1.6f;
  const float height = 0.75f * p.hull.length;
  b.add(shapes::cylinder(0.09f, height, 8, kWhite), Vector3(0.0f, kDeck + 0.5f * height, mastZ));
  // The boom runs aft over the saloon's roof, with the sail furled along it.
  const float boomLength = mastZ - p.back;
  const float boomY = roofTop(p) + 0.4f;
  const platform::Quaternion along = platform::eulerDegrees(90.0f, 0.0f, 0.0f);
  b.add(shapes::cylinder(0.06f, boomLength, 6, kWhite),
        Vector3(0.0f, boomY, mastZ - 0.5f * boomLength), along);
  b.add(shapes::cylinder(0.16f, boomLength * 0.9f, 8, p.trim),
        Vector3(0.0f, boomY + 0.2f, mastZ - 0.5f * boomLength), along);
  b.add(shapes::cylinder(0.05f, 2.2f, 6, kWhite), Vector3(0.0f, kDeck + 0.4f, p.bow + 0.6f),
        platform::eulerDegrees(80.0f, 0.0f, 0.0f));
  // Stays from the masthead to the bowsprit and the stern.
  for (const Vector3 end :
       {Vector3(0.0f, kDeck + 0.5f, p.bow + 1.6f), Vector3(0.0f, kDeck + 0.8f, p.stern + 0.2f)}) {
    const Vector3 top(0.0f, kDeck + height, mastZ);
    const Vector3 span = end - top;
    const float length = glm::length(span);
    // The stays lie in the mid-plane, so a turn about x leans the upright wire onto them.
    const float lean = std::atan2(span.z, span.y);
    b.add(shapes::cylinder(0.02f, length, 4, kWhite), 0.5f * (top + end),
          glm::angleAxis(lean, Vector3(1.0f, 0.0f, 0.0f)));
  }
  addAfterdeck(b, p);
}

// Two decks: the saloon, an upper deck with its own cabin and rails, two funnels and a mast.
void buildCruiser(MeshBuilder& b, Plan& p) {
  p.hull.bowRise = 0.6f;
  addHull(b, p.hull, kBottom, p.paint, p.deck);
  addTrimStripe(b, p, 0.9f);
  Span lower = p.saloon();
  lower.back = p.stern + 1.0f;
  lower.width = p.widthAt(lower.back, 0.25f);
  addOpenSaloon(b, lower, p.boat.look.cabinHeight, p.cabin, p.trim, p.roof, true);
  const float upper = roofTop(p);
  const Span house{lower.back + 1.2f, lower.front - 1.2f, lower.width * 0.75f, upper};
  addCabin(b, house, 1.1f, p.cabin, p.roof);
  for (float side : {-1.0f, 1.0f}) {
    for (float z = lower.back; z <= lower.front; z += 0.8f) {
      b.add(shapes::cylinder(0.03f, 0.6f, 5, kWhite),
            Vector3(side * 0.5f * (lower.width + 0.2f), upper + 0.3f, z));
    }
    b.add(shapes::box({0.05f, 0.05f, lower.length()}, kWhite),
          Vector3(side * 0.5f * (lower.width + 0.2f), upper + 0.6f, lower.middle()));
  }
  for (int i = 0; i < 2; ++i) {
    const float z = house.back + house.length() * (0.3f + 0.4f * static_cast<float>(i));
    addFunnel(b, {0.0f, upper + 1.26f, z}, 0.3f, 1.2f, p.trim);
  }
  addMast(b, {0.0f, upper + 1.26f, house.front - 0.2f}, 2.0f, p.trim);
  addRails(b, p.hull, lower.front + 0.4f, p.bow - 0.8f, kDeck);
}

}  // namespace

platform::SharedMesh boatMesh(const BoatData& boat) {
  Plan p = planOf(boat);
  MeshBuilder b;
  switch (boat.look.kind) {
    case BoatKind::Launch:
      buildLaunch(b, p);
      break;
    case BoatKind::WaterTaxi:
      buildWaterTaxi(b, p);
      break;
    case BoatKind::WaterBus:
      buildWaterBus(b, p);
      break;
    case BoatKind::PaddleSteamer:
      buildPaddleSteamer(b, p);
      break;
    case BoatKind::TugFerry:
      buildTugFerry(b, p);
      break;
    case BoatKind::DoubleEnded:
      buildDoubleEnded(b, p);
      break;
    case BoatKind::Catamaran:
      buildCatamaran(b, p);
      break;
    case BoatKind::LandingCraft:
      buildLandingCraft(b, p);
      break;
    case BoatKind::MotorSailer:
      buildMotorSailer(b, p);
      break;
    case BoatKind::Cruiser:
      buildCruiser(b, p);
      break;
  }
  addHelm(b, boat.driver);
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
