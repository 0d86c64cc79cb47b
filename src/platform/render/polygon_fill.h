// Splits a simple polygon into triangles (ear clipping), for the flat caps of prisms and lofts.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace platform {

// Twice the signed area: positive when the points run counter-clockwise.
float signedArea2(const std::vector<Vector2>& polygon);

// Triangles as index triples into `polygon`, each counter-clockwise; empty when the polygon has
// fewer than three points or no area.
std::vector<std::array<std::uint32_t, 3>> fillPolygon(const std::vector<Vector2>& polygon);

}  // namespace platform
