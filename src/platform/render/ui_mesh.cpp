// Appending UI triangles in drawing order.
#include "platform/render/ui_mesh.h"

namespace platform {

void UiMesh::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void UiMesh::usePage(int page) {
  const auto at = static_cast<std::uint32_t>(indices_.size());
  if (batches_.empty() || batches_.back().page != page) batches_.push_back({page, at, 0});
}

void UiMesh::quad(const std::array<Vector2, 4>& c, Vector2 uv0, Vector2 uv1, VertexColor color,
                  int page) {
  usePage(page);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({c[0], {uv0.x, uv0.y}, color});
  vertices_.push_back({c[1], {uv1.x, uv0.y}, color});
  vertices_.push_back({c[2], {uv1.x, uv1.y}, color});
  vertices_.push_back({c[3], {uv0.x, uv1.y}, color});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  batches_.back().indexCount += 6;
}

void UiMesh::fan(const Vector2* positions, const Vector2* uvs, std::size_t count, VertexColor color,
                 int page) {
  if (count < 3) return;
  usePage(page);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (std::size_t i = 0; i < count; ++i) vertices_.push_back({positions[i], uvs[i], color});
  for (std::uint32_t i = 1; i + 1 < count; ++i) {
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    batches_.back().indexCount += 3;
  }
}

}  // namespace platform
