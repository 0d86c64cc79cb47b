// Triangle meshes on the CPU: vertices with normal and colour, indices and bounds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace platform {

// Colour of a vertex: red, green, blue, alpha, 0 to 255.
using VertexColor = std::array<std::uint8_t, 4>;

VertexColor toVertexColor(Vector4 rgba);
Vector4 toColor(VertexColor color);

struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  VertexColor color{255, 255, 255, 255};
};

struct Bounds {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
  // Radius of the sphere about the centre that holds the box.
  float radius() const { return glm::length(size()) * 0.5f; }
};

// An immutable mesh: build it once (primitives, MeshBuilder) and share it between renderers.
class Mesh {
 public:
  Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  // Three per triangle; each triangle winds counter-clockwise about its outward normal.
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  const Bounds& bounds() const { return bounds_; }
  // Unique for the life of the process, so the renderer can cache what it uploads.
  std::uint64_t id() const { return id_; }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::uint64_t id_;
};

using SharedMesh = std::shared_ptr<const Mesh>;

}  // namespace platform
