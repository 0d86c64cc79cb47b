// Rings closer together near the middle, where the camera is and the waves show, in pieces of
// a few segments and rings each.
#include "platform/render/sea_grid.h"

#include <cmath>

#include "platform/render/frustum.h"
#include "platform/render/mesh_builder.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 128;
constexpr int kSectors = 16;  // pieces around
constexpr int kSegmentsPerSector = kSegments / kSectors;
constexpr int kRings = 80;
constexpr int kRingsPerBand = 10;  // pieces outward

float ringRadius(int ring) {
  const float last = std::exp(0.07f * kRings) - 1.0f;
  return SeaGrid::kReach * (std::exp(0.07f * static_cast<float>(ring)) - 1.0f) / last;
}

Vector3 around(float radius, float angle) {
  return {radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
}

}  // namespace

SeaGrid::SeaGrid() {
  MeshBuilder b;
  const float sectorAngle = 2.0f * kPi / kSectors;
  // Outward band by band, each a piece a sector, with vertices of its own: a stretch of pieces
  // reads one stretch of vertices.
  for (int inner = 0; inner < kRings; inner += kRingsPerBand) {
    const int outer = inner + kRingsPerBand;
    for (int sector = 0; sector < kSectors; ++sector) {
      const int s0 = sector * kSegmentsPerSector;
      const std::uint32_t base = static_cast<std::uint32_t>(b.vertexCount());
      for (int i = inner; i <= outer; ++i) {
        for (int s = s0; s <= s0 + kSegmentsPerSector; ++s) {
          const float a = 2.0f * kPi * static_cast<float>(s % kSegments) / kSegments;
          b.addVertex({around(ringRadius(i), a), kUp, {255, 255, 255, 255}});
        }
      }
      auto at = [&](int ring, int s) {
        return base +
               static_cast<std::uint32_t>((ring - inner) * (kSegmentsPerSector + 1) + (s - s0));
      };
      // Counter-clockwise seen from above: against the angle's direction in x-z. Ring 0 is the
      // centre, where a fan's corners meet.
      const std::size_t first = b.indexCount();
      for (int i = inner; i < outer; ++i) {
        for (int s = s0; s < s0 + kSegmentsPerSector; ++s) {
          if (i == 0) {
            b.addTriangle(at(0, s), at(1, s + 1), at(1, s));
            continue;
          }
          b.addTriangle(at(i, s), at(i, s + 1), at(i + 1, s + 1));
          b.addTriangle(at(i, s), at(i + 1, s + 1), at(i + 1, s));
        }
      }
      // The outer edge within the arc's tangents at its ends, the inner one at its chord.
      const float a0 = sectorAngle * static_cast<float>(sector);
      const float a1 = a0 + sectorAngle;
      const float rIn = ringRadius(inner);
      const float rOut = ringRadius(outer);
      pieces_.push_back({first,
                         b.indexCount() - first,
                         {around(rIn, a0), around(rIn, a1), around(rOut, a0), around(rOut, a1),
                          around(rOut / std::cos(sectorAngle * 0.5f), (a0 + a1) * 0.5f)}});
    }
  }
  mesh_ = b.share();
}

const std::vector<SeaGrid::Run>& SeaGrid::visibleRuns(const Frustum& frustum, Vector3 origin,
                                                      float scale, float swell) {
  runs_.clear();
  std::array<Vector3, 10> points;
  for (const Piece& piece : pieces_) {
    for (std::size_t i = 0; i < piece.hull.size(); ++i) {
      const Vector3 placed = origin + piece.hull[i] * scale;
      points[2 * i] = placed + Vector3(0.0f, swell, 0.0f);
      points[2 * i + 1] = placed - Vector3(0.0f, swell, 0.0f);
    }
    if (!frustum.intersectsHull(points)) continue;
    if (!runs_.empty() && runs_.back().first + runs_.back().count == piece.first) {
      runs_.back().count += piece.count;
    } else {
      runs_.push_back({piece.first, piece.count});
    }
  }
  return runs_;
}

}  // namespace platform
