// Mesh storage, bounds and colour conversion.
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

namespace {

std::atomic<std::uint64_t> gNextMeshId{1};

std::uint8_t toByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

VertexColor toVertexColor(Vector4 rgba) {
  return {toByte(rgba.r), toByte(rgba.g), toByte(rgba.b), toByte(rgba.a)};
}

Vector4 toColor(VertexColor color) {
  return Vector4(color[0], color[1], color[2], color[3]) / 255.0f;
}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(gNextMeshId++) {
  if (vertices_.empty()) return;
  bounds_.min = bounds_.max = vertices_.front().position;
  for (const MeshVertex& v : vertices_) {
    bounds_.min = glm::min(bounds_.min, v.position);
    bounds_.max = glm::max(bounds_.max, v.position);
  }
}

}  // namespace platform
