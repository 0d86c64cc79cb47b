// Merges the static renderers into one mesh per shading model, keeping each object's cull data.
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

// One batch per shading model in use, in the renderers' order.
std::vector<StaticBatch> buildStaticBatches(const std::vector<MeshRenderer*>& renderers);

}  // namespace platform
