// Prisms from an outline and lofts through cross-sections: hulls, decks, harbour walls.
#include <algorithm>
#include <cmath>

#include "platform/render/mesh_builder.h"
#include "platform/render/polygon_fill.h"
#include "platform/render/primitives.h"

namespace platform::shapes {

namespace {

// Adds a flat triangle turned so that it faces away from `inside`.
void outwardTriangle(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 inside,
                     VertexColor color) {
  const Vector3 facing = glm::cross(p1 - p0, p2 - p0);
  const Vector3 middle = (p0 + p1 + p2) / 3.0f;
  if (glm::dot(facing, middle - inside) < 0.0f) std::swap(p1, p2);
  b.addFlatTriangle(p0, p1, p2, color);
}

Vector2 centroid(const std::vector<Vector2>& points) {
  Vector2 sum(0.0f);
  for (Vector2 p : points) sum += p;
  return points.empty() ? sum : sum / static_cast<float>(points.size());
}

// A flat cap over a polygon lying in a plane, facing along `normal`.
void capPolygon(MeshBuilder& b, const std::vector<Vector2>& polygon,
                const std::vector<Vector3>& placed, Vector3 normal, VertexColor color) {
  for (const auto& t : fillPolygon(polygon)) {
    Vector3 p0 = placed[t[0]];
    Vector3 p1 = placed[t[1]];
    Vector3 p2 = placed[t[2]];
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), normal) < 0.0f) std::swap(p1, p2);
    b.addFlatTriangle(p0, p1, p2, color);
  }
}

}  // namespace

Mesh extrude(const std::vector<Vector2>& outline, float height, Vector4 color) {
  MeshBuilder b;
  const VertexColor c = toVertexColor(color);
  if (outline.size() < 3) return b.build();
  std::vector<Vector3> bottom;
  std::vector<Vector3> top;
  for (Vector2 p : outline) {
    bottom.emplace_back(p.x, 0.0f, p.y);
    top.emplace_back(p.x, height, p.y);
  }
  // Outward for a wall is to the right of an edge walked counter-clockwise (x right, z up).
  const float turn = signedArea2(outline) >= 0.0f ? 1.0f : -1.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const std::size_t j = (i + 1) % outline.size();
    const Vector2 edge = outline[j] - outline[i];
    const Vector3 outward = Vector3(edge.y, 0.0f, -edge.x) * turn;
    const Vector3 inside = (bottom[i] + top[j]) * 0.5f - outward;
    outwardTriangle(b, bottom[i], bottom[j], top[j], inside, c);
    outwardTriangle(b, bottom[i], top[j], top[i], inside, c);
  }
  capPolygon(b, outline, top, kUp, c);
  capPolygon(b, outline, bottom, -kUp, c);
  return b.build();
}

Mesh loft(const std::vector<LoftSection>& sections, Vector4 color) {
  MeshBuilder b;
  const VertexColor c = toVertexColor(color);
  if (sections.size() < 2) return b.build();
  const std::size_t m = sections.front().loop.size();
  for (const LoftSection& s : sections) {
    if (s.loop.size() != m || m < 2) return b.build();
  }
  auto at = [&](std::size_t s, std::size_t k) {
    const Vector2 p = sections[s].loop[k % m];
    return Vector3(p.x, p.y, sections[s].z);
  };
  for (std::size_t s = 0; s + 1 < sections.size(); ++s) {
    const Vector2 ca = centroid(sections[s].loop);
    const Vector2 cb = centroid(sections[s + 1].loop);
    const Vector3 inside((ca.x + cb.x) * 0.5f, (ca.y + cb.y) * 0.5f,
                         (sections[s].z + sections[s + 1].z) * 0.5f);
    for (std::size_t k = 0; k < m; ++k) {
      outwardTriangle(b, at(s, k), at(s, k + 1), at(s + 1, k + 1), inside, c);
      outwardTriangle(b, at(s, k), at(s + 1, k + 1), at(s + 1, k), inside, c);
    }
  }
  const float direction = sections.back().z >= sections.front().z ? 1.0f : -1.0f;
  for (const std::size_t s : {std::size_t{0}, sections.size() - 1}) {
    std::vector<Vector3> placed;
    for (std::size_t k = 0; k < m; ++k) placed.push_back(at(s, k));
    const float away = s == 0 ? -direction : direction;
    capPolygon(b, sections[s].loop, placed, Vector3(0.0f, 0.0f, away), c);
  }
  return b.build();
}

LoftSection hullSection(float z, const std::vector<Vector2>& starboardHalf) {
  LoftSection section{z, starboardHalf};
  for (auto it = starboardHalf.rbegin(); it != starboardHalf.rend(); ++it) {
    section.loop.emplace_back(-it->x, it->y);
  }
  return section;
}

}  // namespace platform::shapes
