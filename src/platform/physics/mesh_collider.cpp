// Mesh collider triangles, checked before they are taken.
#include "platform/physics/mesh_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace platform {

// Checks the whole list before moving anything, so a refusal leaves the old mesh in place. With 4
// vertices, index 4 is refused. shapeChanged comes last because shapeSpec hands out pointers to
// both arrays.
bool MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
  const bool wellFormed =
      indices.size() % 3 == 0 &&
      std::all_of(indices.begin(), indices.end(),
                  [&](std::uint32_t index) { return index < vertices.size(); }) &&
      std::all_of(vertices.begin(), vertices.end(), [](Vector3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
      });
  if (!wellFormed) {
    // A list that fails several checks is reported as not whole triangles if its count is off.
    Log::warning("mesh of {} vertices and {} indices refused for \"{}\": {}", vertices.size(),
                 indices.size(), gameObject().name(),
                 indices.size() % 3 ? "not whole triangles" : "bad index or vertex");
    return false;
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  shapeChanged();
  return true;
}

}  // namespace platform
