// Merges the static renderers into one mesh per shading model and ground cell, keeping each
// object's cull data.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

class MeshRenderer;

struct BatchVertex {
  Vector3 position{0.0f};  // world space
  Vector3 normal{0.0f};
  VertexColor color{};     // vertex colour times the material's base colour
  VertexColor emissive{};  // the material's emissive colour
  // The object's bounds centre and, in w, its layer: the shader culls each object of a merged
  // batch as the camera would cull it alone.
  Vector4 cull{0.0f};
};

struct StaticBatch {
  Shading shading = Shading::Lit;
  std::vector<BatchVertex> vertices;
  std::vector<std::uint32_t> indices;
  Bounds bounds;
  int renderers = 0;
};

// Whether a renderer is drawn as part of a merged batch rather than on its own.
bool mergesStatically(const MeshRenderer& renderer);

// Static renderers are merged with those of their shading whose bounds centres lie in the same
// square of the ground this wide, so a camera skips the squares it does not see.
inline constexpr float kStaticCellSize = 200.0f;

// One batch per shading model and cell in use, in the order of the renderers that open them.
std::vector<StaticBatch> buildStaticBatches(const std::vector<MeshRenderer*>& renderers);

}  // namespace platform
