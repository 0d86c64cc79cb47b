// Placing meshes into one: positions and normals transformed, mirrored parts rewound.
#include "platform/render/mesh_builder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

MeshBuilder& MeshBuilder::add(const Mesh& part, const Matrix4& placement) {
  const glm::mat3 linear(placement);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const bool mirrored = glm::determinant(linear) < 0.0f;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.reserve(vertices_.size() + part.vertices().size());
  for (const MeshVertex& v : part.vertices()) {
    MeshVertex placed = v;
    placed.position = Vector3(placement * Vector4(v.position, 1.0f));
    const Vector3 n = normalMatrix * v.normal;
    placed.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : v.normal;
    vertices_.push_back(placed);
  }
  const auto& idx = part.indices();
  indices_.reserve(indices_.size() + idx.size());
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (mirrored) {
      addTriangle(base + idx[i], base + idx[i + 2], base + idx[i + 1]);
    } else {
      addTriangle(base + idx[i], base + idx[i + 1], base + idx[i + 2]);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::add(const Mesh& part, Vector3 position, Quaternion rotation,
                              Vector3 scale) {
  const Matrix4 placement = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation) *
                            glm::scale(Matrix4(1.0f), scale);
  return add(part, placement);
}

std::uint32_t MeshBuilder::addVertex(const MeshVertex& vertex) {
  vertices_.push_back(vertex);
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::addFlatTriangle(Vector3 a, Vector3 b, Vector3 c, VertexColor color) {
  const Vector3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  if (length <= 1e-9f) return;  // no area, no facing: nothing to draw
  const Vector3 normal = n / length;
  const std::uint32_t i = addVertex({a, normal, color});
  addVertex({b, normal, color});
  addVertex({c, normal, color});
  addTriangle(i, i + 1, i + 2);
}

}  // namespace platform
