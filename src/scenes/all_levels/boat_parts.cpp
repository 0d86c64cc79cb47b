// Boat pieces from boxes and cylinders, placed in the boat's frame.
#include "scenes/all_levels/boat_parts.h"

#include "platform/render/primitives.h"

namespace scenes::boat_parts {

namespace {

using platform::MeshBuilder;
using platform::Vector3;
using platform::Vector4;
namespace shapes = platform::shapes;

// A cylinder lying across the boat, its axis along x.
const platform::Quaternion kAcross = platform::eulerDegrees(0.0f, 0.0f, 90.0f);

void addRoof(MeshBuilder& b, const Span& span, float top, Vector4 roof) {
  // The slab overhangs the walls by 0.15 on either side and 0.2 at either end.
  b.add(shapes::roundedBox({span.width + 0.3f, 0.16f, span.length() + 0.4f}, 0.07f, 2, roof),
        Vector3(0.0f, top + 0.08f, span.middle()));
}

}  // namespace

void addCabin(MeshBuilder& b, const Span& span, float height, Vector4 walls, Vector4 roof) {
  b.add(shapes::box({span.width, height, span.length()}, walls),
        Vector3(0.0f, span.floor + 0.5f * height, span.middle()));
  // The window band runs from 0.42 to 0.82 of the height: a cabin 2.4 high has glass from about
  // 1.01 to 1.97 above its floor.
  const float band = 0.4f * height;
  const float bandY = span.floor + 0.62f * height;
  for (float side : {-1.0f, 1.0f}) {
    // The panes are centred on the wall's plane, so half their 0.04 thickness stands proud of it;
    // flush with the wall they would not show cleanly.
    b.add(shapes::box({0.04f, band, span.length() - 0.5f}, kGlass),
          Vector3(side * 0.5f * span.width, bandY, span.middle()));
  }
  // The front gets a pane as well, while the back wall stays blank.
  b.add(shapes::box({span.width - 0.4f, band, 0.04f}, kGlass), Vector3(0.0f, bandY, span.front));
  addRoof(b, span, span.floor + height, roof);
}

void addOpenSaloon(MeshBuilder& b, const Span& span, float height, Vector4 walls, Vector4 trim,
                   Vector4 roof, bool glazed) {
  const float wall = 0.55f;
  if (glazed) {
    // The glass starts 0.05 above the low wall, clear of the trim capping, and ends 0.2 below the
    // roof. With height 2.0 it is 1.2 tall, from 0.6 to 1.8. The height must be over 0.8, or the
    // pane's size drops to zero or below.
    const float glass = height - wall - 0.25f;
    for (float side : {-1.0f, 1.0f}) {
      b.add(shapes::box({0.04f, glass, span.length() - 0.2f}, kGlass),
            Vector3(side * 0.5f * span.width, span.floor + wall + 0.5f * glass + 0.05f,
                    span.middle()));
    }
  }
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 0.5f * span.width;
    b.add(shapes::box({0.1f, wall, span.length()}, walls),
          Vector3(x, span.floor + 0.5f * wall, span.middle()));
    b.add(shapes::box({0.12f, 0.08f, span.length() + 0.05f}, trim),
          Vector3(x, span.floor + wall, span.middle()));
    // The end posts are set in by 0.06, so their 0.1 thickness stays just within the span; the
    // third post holds up the middle of the roof.
    for (float z : {span.back + 0.06f, span.middle(), span.front - 0.06f}) {
      b.add(shapes::box({0.1f, height, 0.1f}, walls), Vector3(x, span.floor + 0.5f * height, z));
    }
  }
  b.add(shapes::box({span.width, wall, 0.1f}, walls),
        Vector3(0.0f, span.floor + 0.5f * wall, span.back));
  b.add(shapes::box({span.width, wall, 0.1f}, walls),
        Vector3(0.0f, span.floor + 0.5f * wall, span.front));
  // The windscreen's frame: a top rail and a middle post over the low front wall.
  b.add(shapes::box({span.width, 0.08f, 0.08f}, trim),
        Vector3(0.0f, span.floor + height - 0.12f, span.front));
  // Fills the gap from the low wall up to the roof, so its length follows from both heights.
  b.add(shapes::box({0.06f, height - wall, 0.06f}, trim),
        Vector3(0.0f, span.floor + wall + 0.5f * (height - wall), span.front));
  addRoof(b, span, span.floor + height, roof);
}

void addCanopy(MeshBuilder& b, const Span& span, float height, Vector4 posts, Vector4 roof) {
  for (float side : {-1.0f, 1.0f}) {
    for (float z : {span.back + 0.1f, span.front - 0.1f}) {
      b.add(shapes::cylinder(0.05f, height, 6, posts),
            Vector3(side * (0.5f * span.width - 0.05f), span.floor + 0.5f * height, z));
    }
  }
  addRoof(b, span, span.floor + height, roof);
  // A fringe along the canopy's edges.
  for (float side : {-1.0f, 1.0f}) {
    // The fringe hangs at the roof's own overhang, 0.15 out and 0.4 longer than the span. If the
    // overhang in addRoof changes, these numbers must follow, or the fringe comes away from the
    // edge.
    b.add(shapes::box({0.04f, 0.18f, span.length() + 0.4f}, posts),
          Vector3(side * (0.5f * span.width + 0.15f), span.floor + height - 0.02f, span.middle()));
  }
}

void addWheelhouse(MeshBuilder& b, const Span& span, float height, Vector4 walls, Vector4 roof) {
  // The height is split into sill, glass and a 0.1 gap under the roof. At 2.2 high the sill is
  // 0.99 and the glass 1.11, ending at 2.1.
  const float sill = 0.45f * height;
  const float glass = height - sill - 0.1f;
  const float glassY = span.floor + sill + 0.5f * glass;
  for (float side : {-1.0f, 1.0f}) {
    b.add(shapes::box({0.1f, sill, span.length()}, walls),
          Vector3(side * 0.5f * span.width, span.floor + 0.5f * sill, span.middle()));
    b.add(shapes::box({0.05f, glass, span.length()}, kGlass),
          Vector3(side * 0.5f * span.width, glassY, span.middle()));
  }
  b.add(shapes::box({span.width, sill, 0.1f}, walls),
        Vector3(0.0f, span.floor + 0.5f * sill, span.front));
  b.add(shapes::box({span.width, height, 0.1f}, walls),
        Vector3(0.0f, span.floor + 0.5f * height, span.back));
  // The front is a frame without panes: the pilot looks out through it.
  for (float x : {-0.5f, 0.0f, 0.5f}) {
    // The three uprights stand at the two corners and the centre, as x is a fraction of the width.
    b.add(shapes::box({0.07f, glass, 0.07f}, walls), Vector3(x * span.width, glassY, span.front));
  }
  addRoof(b, span, span.floor + height, roof);
}

void addFunnel(MeshBuilder& b, Vector3 at, float radius, float height, Vector4 colour) {
  b.add(shapes::cylinder(radius, height, 12, colour), at + Vector3(0.0f, 0.5f * height, 0.0f));
  // Both bands are slightly wider than the funnel, or they would be hidden inside it. The black
  // one covers 0.84 of the height up to the very top.
  b.add(shapes::cylinder(radius * 1.04f, 0.12f * height, 12, kWhite),
        at + Vector3(0.0f, 0.6f * height, 0.0f));
  b.add(shapes::cylinder(radius * 1.06f, 0.16f * height, 12, kBlack),
        at + Vector3(0.0f, 0.92f * height, 0.0f));
}

void addMast(MeshBuilder& b, Vector3 at, float height, Vector4 flag) {
  b.add(shapes::cylinder(0.06f, height, 6, kWhite), at + Vector3(0.0f, 0.5f * height, 0.0f));
  b.add(shapes::box({1.3f, 0.06f, 0.06f}, kWhite), at + Vector3(0.0f, 0.75f * height, 0.0f));
  // The flag is 0.7 long and centred 0.38 aft, so its leading edge sits inside the mast and the
  // rest streams astern.
  b.add(shapes::box({0.04f, 0.45f, 0.7f}, flag), at + Vector3(0.0f, 0.88f * height, -0.38f));
  b.add(shapes::sphere(0.09f, 8, 6, {1.0f, 0.85f, 0.3f, 1.0f}),
        at + Vector3(0.0f, height + 0.05f, 0.0f));
}

void addRails(MeshBuilder& b, const HullShape& hull, float back, float front, float floor) {
  // Stations are 0.9 apart, starting at `back`; the last may fall short of `front`. When `back`
  // lies ahead of `front`, nothing is added.
  for (float z = back; z <= front; z += 0.9f) {
    const float w = halfBeamAt(hull, z) - 0.12f;
    // Near a pointed bow the two sides close in, and stanchions less than 0.2 from the centreline
    // are left out.
    if (w < 0.2f) continue;
    for (float side : {-1.0f, 1.0f}) {
      b.add(shapes::cylinder(0.03f, 0.5f, 5, kWhite), Vector3(side * w, floor + 0.3f, z));
    }
  }
}

// `x` is the distance from the centreline to the middle of the box and must be positive, since
// `side` alone gives the sign.
void addPaddleBox(MeshBuilder& b, float side, float x, float z, float radius, Vector4 colour,
                  Vector4 trim) {
  const float width = 0.55f;
  // The hub is 0.9 above the waterline, so a box of radius 1.0 dips 0.1 into the water.
  const Vector3 hub(side * x, kDeck - 0.1f, z);
  b.add(shapes::cylinder(radius, width, 16, colour), hub, kAcross);
  // The inner disc is 0.04 longer than the box, so it shows by 0.02 on both faces.
  b.add(shapes::cylinder(radius * 0.55f, width + 0.04f, 12, trim), hub, kAcross);
  // The sponson: a walkway from the hull out to the box.
  b.add(shapes::box({x, 0.12f, 2.2f * radius}, colour), Vector3(side * 0.5f * x, kDeck - 0.05f, z));
}

void addHelm(MeshBuilder& b, Vector3 driver) {
  // The console is placed from the seat and not from the deck, so it follows a pilot who sits
  // higher. The wheel is on its after side, tilted towards the pilot.
  const Vector3 console = driver + Vector3(0.0f, -0.1f, 0.55f);
  b.add(shapes::box({0.7f, 0.75f, 0.3f}, kBlack), console);
  b.add(shapes::torus(0.2f, 0.03f, 12, 4, {0.55f, 0.35f, 0.18f, 1.0f}),
        console + Vector3(0.0f, 0.5f, -0.18f), platform::eulerDegrees(-30.0f, 0.0f, 0.0f));
}

}  // namespace scenes::boat_parts
