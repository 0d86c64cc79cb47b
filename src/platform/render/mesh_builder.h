// Merges placed meshes into one, so a whole boat or pier is a single mesh with vertex colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace platform {

class MeshBuilder {
 public:
  // Adds `part` moved by `placement`; a mirroring placement keeps the faces pointing outward.
  MeshBuilder& add(const Mesh& part, const Matrix4& placement = Matrix4(1.0f));
  MeshBuilder& add(const Mesh& part, Vector3 position, Quaternion rotation = Quaternion(1, 0, 0, 0),
                   Vector3 scale = Vector3(1.0f));

  std::uint32_t addVertex(const MeshVertex& vertex);
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // A flat-shaded triangle, wound counter-clockwise about its outward side.
  void addFlatTriangle(Vector3 a, Vector3 b, Vector3 c, VertexColor color);

  bool empty() const { return indices_.empty(); }
  std::size_t vertexCount() const { return vertices_.size(); }
  std::size_t indexCount() const { return indices_.size(); }
  Mesh build() const { return Mesh(vertices_, indices_); }
  SharedMesh share() const { return std::make_shared<const Mesh>(build()); }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace platform
