// A mesh collider from a triangle list.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

// A static, solid mesh collider collides with its exact triangles. As a trigger or as part of a
// rigid body it collides as the convex hull of its vertices, since triangle soups have no inside
// to overlap and cannot be moved by the solver reliably.
class MeshCollider : public Collider {
 public:
  // Three indices per triangle, each below vertices.size(). A malformed list is refused with a
  // warning and the previous mesh is kept. An empty mesh collides with nothing.
  bool setMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  ShapeSpec shapeSpec() const override { return MeshShapeSpec{&vertices_, &indices_}; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace platform
