// Hull lofts: width and keel profiles from stern to stem, two colour bands and a deck.
#include "scenes/all_levels/hull_shape.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/render/primitives.h"

namespace scenes {

namespace {

using platform::Vector2;
using platform::Vector4;
using platform::shapes::hullSection;
using platform::shapes::LoftSection;

// Stations along the hull, -1 at the transom to +1 at the stem; closer together at the bow.
constexpr float kStations[] = {-1.0f, -0.8f, -0.45f, 0.0f, 0.3f, 0.55f, 0.75f, 0.9f, 1.0f};
// A double-ended hull is as close-spaced at the stern.
constexpr float kDoubleEndedStations[] = {-1.0f, -0.9f, -0.75f, -0.55f, -0.3f, 0.0f,
                                          0.3f,  0.55f, 0.75f,  0.9f,   1.0f};

float halfBeamShare(const HullShape& hull, float t) {
  if (hull.doubleEnded) t = std::abs(t);
  if (t < -0.45f) {
    const float u = (t + 1.0f) / 0.55f;
    return hull.transom + (1.0f - hull.transom) * std::sqrt(std::clamp(u, 0.0f, 1.0f));
  }
  if (t <= 0.2f) return 1.0f;
  const float u = std::clamp((t - 0.2f) / 0.8f, 0.0f, 1.0f);
  if (hull.pointedBow) return std::max(0.0f, 1.0f - std::pow(u, 1.7f));
  return std::max(0.18f, std::sqrt(std::max(0.0f, 1.0f - u * u * u)));
}

float keelAt(const HullShape& hull, float t) {
  const float stemFoot = hull.pointedBow ? hull.band : 0.4f * hull.band;
  if (hull.doubleEnded) t = std::abs(t);
  if (t <= 0.4f) return t < -0.9f ? hull.keel * 0.6f : hull.keel;
  const float u = (t - 0.4f) / 0.6f;
  return hull.keel + (stemFoot - hull.keel) * u * u;
}

float topAt(const HullShape& hull, float t) {
  if (hull.doubleEnded) t = std::abs(t);
  return hull.deck + hull.bowRise * std::max(0.0f, t) * std::max(0.0f, t);
}

}  // namespace

float halfBeamAt(const HullShape& hull, float z) {
  return 0.5f * hull.beam * halfBeamShare(hull, 2.0f * z / hull.length);
}

void addHull(platform::MeshBuilder& builder, const HullShape& hull, Vector4 lower, Vector4 upper,
             Vector4 deck) {
  std::vector<LoftSection> bottom;
  std::vector<LoftSection> top;
  std::vector<Vector2> starboard;
  const std::span<const float> stations = hull.doubleEnded
                                              ? std::span<const float>(kDoubleEndedStations)
                                              : std::span<const float>(kStations);
  for (float t : stations) {
    const float z = 0.5f * hull.length * t;
    const float w = 0.5f * hull.beam * halfBeamShare(hull, t);
    const float keel = keelAt(hull, t);
    const float band = std::max(hull.band, keel);
    bottom.push_back(hullSection(z, {{0.0f, keel},
                                     {0.6f * w, keel + 0.25f * (band - keel)},
                                     {0.93f * w, keel + 0.7f * (band - keel)},
                                     {w, band}}));
    top.push_back(hullSection(z, {{0.0f, band}, {w, band}, {1.02f * w, topAt(hull, t)}}));
    starboard.emplace_back(0.94f * w, z);
  }
  builder.add(platform::shapes::loft(bottom, lower));
  builder.add(platform::shapes::loft(top, upper));
  std::vector<Vector2> outline = starboard;
  for (auto it = starboard.rbegin(); it != starboard.rend(); ++it) {
    if (it->x > 1e-3f) outline.emplace_back(-it->x, it->y);
  }
  // Slightly proud of the hull's lid, so the two never fight for the same pixels.
  builder.add(platform::shapes::extrude(outline, 0.08f, deck),
              platform::Vector3(0.0f, hull.deck - 0.02f, 0.0f));
}

}  // namespace scenes
