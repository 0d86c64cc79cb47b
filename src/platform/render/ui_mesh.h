// The frame's UI as one list of textured, coloured triangles, split where the atlas page changes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace platform {

struct UiVertex {
  Vector2 position{0.0f};  // screen pixels, origin bottom left
  Vector2 uv{0.0f};
  VertexColor color{255, 255, 255, 255};
};

class UiMesh {
 public:
  struct Batch {
    int page = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };

  void clear();
  // Corners bottom left, bottom right, top right, top left, with the texture coordinates of
  // the bottom-left and top-right corners.
  void quad(const std::array<Vector2, 4>& corners, Vector2 uvBottomLeft, Vector2 uvTopRight,
            VertexColor color, int page);
  // A convex polygon, fanned from its first point.
  void fan(const Vector2* positions, const Vector2* uvs, std::size_t count, VertexColor color,
           int page);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  void usePage(int page);

  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch> batches_;
};

}  // namespace platform

namespace platform {

// A 2D affine map of screen pixels, for UI elements turned about their pivots.
inline Vector2 applyAffine(const glm::mat3& m, Vector2 p) {
  return Vector2(m * Vector3(p, 1.0f));
}

}  // namespace platform
