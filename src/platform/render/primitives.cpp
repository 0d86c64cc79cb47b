// Box, rounded box, cylinder, cone, torus, sphere and grid builders.
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_builder.h"

namespace platform::shapes {

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle wound counter-clockwise about the outward side its vertex normals show.
void facingTriangle(MeshBuilder& b, const std::vector<MeshVertex>& v, std::uint32_t i0,
                    std::uint32_t i1, std::uint32_t i2) {
  const Vector3 facing =
      glm::cross(v[i1].position - v[i0].position, v[i2].position - v[i0].position);
  const Vector3 outward = v[i0].normal + v[i1].normal + v[i2].normal;
  if (glm::dot(facing, outward) < 0.0f) {
    b.addTriangle(i0, i2, i1);
  } else {
    b.addTriangle(i0, i1, i2);
  }
}

// Collects vertices first so triangles can look at them, then hands both to a builder.
class Assembly {
 public:
  explicit Assembly(Vector4 color) : color_(toVertexColor(color)) {}
  std::uint32_t vertex(Vector3 position, Vector3 normal) {
    vertices_.push_back({position, normal, color_});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
  }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    triangles_.insert(triangles_.end(), {a, b, c});
  }
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  Mesh build() const {
    MeshBuilder b;
    for (const MeshVertex& v : vertices_) b.addVertex(v);
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
      facingTriangle(b, vertices_, triangles_[i], triangles_[i + 1], triangles_[i + 2]);
    }
    return b.build();
  }

 private:
  VertexColor color_;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> triangles_;
};

// The two axes lying in the face whose normal is `normal` (one of the six box directions).
void faceAxes(Vector3 normal, Vector3& u, Vector3& v) {
  u = std::abs(normal.y) > 0.5f ? kRight : Vector3(0.0f, 1.0f, 0.0f);
  v = glm::cross(normal, u);
}

const Vector3 kFaceNormals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                 {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};

// A disc cap of a shape upright along Y, facing `up` (+1 or -1).
void cap(Assembly& a, float radius, float y, float up, int segments) {
  const Vector3 normal(0.0f, up, 0.0f);
  const std::uint32_t centre = a.vertex({0.0f, y, 0.0f}, normal);
  std::uint32_t first = 0;
  for (int i = 0; i <= segments; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const std::uint32_t rim =
        a.vertex({radius * std::cos(angle), y, radius * std::sin(angle)}, normal);
    if (i > 0) a.triangle(centre, first, rim);
    first = rim;
  }
}

}  // namespace

Mesh box(Vector3 size, Vector4 color) {
  Assembly a(color);
  const Vector3 half = size * 0.5f;
  for (const Vector3& n : kFaceNormals) {
    Vector3 u;
    Vector3 v;
    faceAxes(n, u, v);
    const Vector3 c = n * half;
    const Vector3 du = u * half;
    const Vector3 dv = v * half;
    a.quad(a.vertex(c - du - dv, n), a.vertex(c + du - dv, n), a.vertex(c + du + dv, n),
           a.vertex(c - du + dv, n));
  }
  return a.build();
}

Mesh roundedBox(Vector3 size, float radius, int segments, Vector4 color) {
  const Vector3 half = size * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  segments = std::max(segments, 1);
  const Vector3 inner = half - Vector3(radius);
  // Coordinates along one axis: the rounded band at each end, sampled by angle.
  auto steps = [&](float h, float in) {
    std::vector<float> out;
    for (int i = 0; i <= segments; ++i) {
      const float angle = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(segments);
      out.push_back(-in - (h - in) * std::cos(angle));
    }
    for (int i = segments; i >= 0; --i) out.push_back(-out[static_cast<std::size_t>(i)]);
    return out;
  };
  const std::vector<float> axis[3] = {steps(half.x, inner.x), steps(half.y, inner.y),
                                      steps(half.z, inner.z)};
  Assembly a(color);
  for (const Vector3& n : kFaceNormals) {
    Vector3 u;
    Vector3 v;
    faceAxes(n, u, v);
    const int ui = std::abs(u.x) > 0.5f ? 0 : (std::abs(u.y) > 0.5f ? 1 : 2);
    const int vi = std::abs(v.x) > 0.5f ? 0 : (std::abs(v.y) > 0.5f ? 1 : 2);
    const auto& us = axis[ui];
    const auto& vs = axis[vi];
    std::vector<std::uint32_t> grid;
    for (float sv : vs) {
      for (float su : us) {
        Vector3 p = n * half;
        p[ui] = su;
        p[vi] = sv;
        const Vector3 core = glm::clamp(p, -inner, inner);
        const Vector3 out = p - core;
        const Vector3 normal = glm::length(out) > 1e-6f ? glm::normalize(out) : n;
        grid.push_back(a.vertex(core + normal * radius, normal));
      }
    }
    const std::size_t w = us.size();
    for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
      for (std::size_t i = 0; i + 1 < w; ++i) {
        a.quad(grid[j * w + i], grid[j * w + i + 1], grid[(j + 1) * w + i + 1],
               grid[(j + 1) * w + i]);
      }
    }
  }
  return a.build();
}

Mesh cylinder(float radius, float height, int segments, Vector4 color) {
  segments = std::max(segments, 3);
  Assembly a(color);
  const float h = height * 0.5f;
  std::uint32_t lastBottom = 0;
  std::uint32_t lastTop = 0;
  for (int i = 0; i <= segments; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 n(std::cos(angle), 0.0f, std::sin(angle));
    const std::uint32_t bottom = a.vertex(n * radius + Vector3(0.0f, -h, 0.0f), n);
    const std::uint32_t top = a.vertex(n * radius + Vector3(0.0f, h, 0.0f), n);
    if (i > 0) a.quad(lastBottom, bottom, top, lastTop);
    lastBottom = bottom;
    lastTop = top;
  }
  cap(a, radius, h, 1.0f, segments);
  cap(a, radius, -h, -1.0f, segments);
  return a.build();
}

Mesh cone(float radius, float height, int segments, Vector4 color) {
  segments = std::max(segments, 3);
  Assembly a(color);
  const float h = height * 0.5f;
  auto sideNormal = [&](float angle) {
    return glm::normalize(Vector3(std::cos(angle) * height, radius, std::sin(angle) * height));
  };
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const float mid = 0.5f * (a0 + a1);
    const std::uint32_t r0 =
        a.vertex({radius * std::cos(a0), -h, radius * std::sin(a0)}, sideNormal(a0));
    const std::uint32_t r1 =
        a.vertex({radius * std::cos(a1), -h, radius * std::sin(a1)}, sideNormal(a1));
    const std::uint32_t tip = a.vertex({0.0f, h, 0.0f}, sideNormal(mid));
    a.triangle(r0, r1, tip);
  }
  cap(a, radius, -h, -1.0f, segments);
  return a.build();
}

Mesh torus(float radius, float tubeRadius, int segments, int tubeSegments, Vector4 color) {
  segments = std::max(segments, 3);
  tubeSegments = std::max(tubeSegments, 3);
  Assembly a(color);
  const int w = tubeSegments + 1;
  std::vector<std::uint32_t> grid;
  for (int i = 0; i <= segments; ++i) {
    const float u = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 spoke(std::cos(u), std::sin(u), 0.0f);
    for (int j = 0; j <= tubeSegments; ++j) {
      const float v = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(tubeSegments);
      const Vector3 n = spoke * std::cos(v) + kForward * std::sin(v);
      grid.push_back(a.vertex(spoke * radius + n * tubeRadius, n));
    }
  }
  for (int i = 0; i < segments; ++i) {
    for (int j = 0; j < tubeSegments; ++j) {
      a.quad(grid[i * w + j], grid[(i + 1) * w + j], grid[(i + 1) * w + j + 1],
             grid[i * w + j + 1]);
    }
  }
  return a.build();
}

Mesh sphere(float radius, int segments, int rings, Vector4 color) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Assembly a(color);
  const int w = segments + 1;
  std::vector<std::uint32_t> grid;
  for (int r = 0; r <= rings; ++r) {
    const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float around = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 n(std::sin(polar) * std::cos(around), std::cos(polar),
                      std::sin(polar) * std::sin(around));
      grid.push_back(a.vertex(n * radius, n));
    }
  }
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t p00 = grid[r * w + s];
      const std::uint32_t p01 = grid[r * w + s + 1];
      const std::uint32_t p10 = grid[(r + 1) * w + s];
      const std::uint32_t p11 = grid[(r + 1) * w + s + 1];
      // The poles' rings are points: one triangle per segment there.
      if (r > 0) a.triangle(p00, p01, p11);
      if (r + 1 < rings) a.triangle(p00, p11, p10);
    }
  }
  return a.build();
}

Mesh planeGrid(Vector2 size, int cellsX, int cellsZ, Vector4 color) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  Assembly a(color);
  const int w = cellsX + 1;
  std::vector<std::uint32_t> grid;
  for (int z = 0; z <= cellsZ; ++z) {
    for (int x = 0; x <= cellsX; ++x) {
      const float px = (static_cast<float>(x) / static_cast<float>(cellsX) - 0.5f) * size.x;
      const float pz = (static_cast<float>(z) / static_cast<float>(cellsZ) - 0.5f) * size.y;
      grid.push_back(a.vertex({px, 0.0f, pz}, kUp));
    }
  }
  for (int z = 0; z < cellsZ; ++z) {
    for (int x = 0; x < cellsX; ++x) {
      a.quad(grid[z * w + x], grid[z * w + x + 1], grid[(z + 1) * w + x + 1],
             grid[(z + 1) * w + x]);
    }
  }
  return a.build();
}

}  // namespace platform::shapes
