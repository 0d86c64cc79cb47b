// Builders of the basic shapes, each centred on the origin with smooth or flat normals as suits it.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace platform::shapes {

inline constexpr Vector4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

Mesh box(Vector3 size, Vector4 color = kWhite);
// A box whose edges and corners are rounded by `radius`, in `segments` steps per quarter turn.
Mesh roundedBox(Vector3 size, float radius, int segments = 3, Vector4 color = kWhite);
// Upright along Y, capped at both ends.
Mesh cylinder(float radius, float height, int segments = 16, Vector4 color = kWhite);
// Upright along Y: the base at -height/2, the tip at +height/2.
Mesh cone(float radius, float height, int segments = 16, Vector4 color = kWhite);
// A ring about the Z axis (a boat sailing along Z passes through it): `radius` to the middle of
// the tube.
Mesh torus(float radius, float tubeRadius, int segments = 32, int tubeSegments = 12,
           Vector4 color = kWhite);
Mesh sphere(float radius, int segments = 16, int rings = 12, Vector4 color = kWhite);
// A flat grid in the XZ plane facing up, `cells` squares along each side.
Mesh planeGrid(Vector2 size, int cellsX, int cellsZ, Vector4 color = kWhite);

// A prism: the `outline` (XZ points, any simple polygon, either winding) from y = 0 to `height`.
Mesh extrude(const std::vector<Vector2>& outline, float height, Vector4 color = kWhite);

// A cross-section of a lofted shape: a closed loop of XY points at a position along Z.
struct LoftSection {
  float z = 0.0f;
  std::vector<Vector2> loop;
};
// Joins the sections in order (each with the same number of points) into a flat-shaded skin,
// closing both ends; a section shrunk to one point (a bow) needs no cap.
Mesh loft(const std::vector<LoftSection>& sections, Vector4 color = kWhite);
// The loop of a hull's cross-section from its starboard half: points from the keel (x = 0) up
// to the deck edge, mirrored to port; the deck closes the top.
LoftSection hullSection(float z, const std::vector<Vector2>& starboardHalf);

}  // namespace platform::shapes
