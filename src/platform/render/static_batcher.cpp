// Static batching: every static opaque renderer baked into world space, one batch per shading
// and ground cell.
#include "platform/render/static_batcher.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

bool mergesStatically(const MeshRenderer& renderer) {
  return renderer.isStatic() && renderer.mesh() && !renderer.material().transparent();
}

std::vector<StaticBatch> buildStaticBatches(const std::vector<MeshRenderer*>& renderers) {
  std::vector<StaticBatch> batches;
  std::vector<glm::ivec2> cells;  // of each batch
  for (const MeshRenderer* r : renderers) {
    if (!mergesStatically(*r) || r->mesh()->vertices().empty()) continue;
    const Material& material = r->material();
    const Vector3 centre = r->worldCenter();
    // Cells are centred on the origin, so a small scene about it stays one batch.
    const glm::ivec2 cell(static_cast<int>(std::floor(centre.x / kStaticCellSize + 0.5f)),
                          static_cast<int>(std::floor(centre.z / kStaticCellSize + 0.5f)));
    StaticBatch* batch = nullptr;
    for (std::size_t i = 0; i < batches.size() && !batch; ++i) {
      if (batches[i].shading == material.shading && cells[i] == cell) batch = &batches[i];
    }
    if (!batch) {
      batches.push_back({});
      cells.push_back(cell);
      batch = &batches.back();
      batch->shading = material.shading;
    }
    const Mesh& mesh = *r->mesh();
    const Matrix4 model = r->transform().localToWorldMatrix();
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    const Vector4 cull(r->worldCenter(), static_cast<float>(r->gameObject().layer()));
    const VertexColor emissive = toVertexColor(Vector4(material.emissive, 1.0f));
    const Vector4 base(material.baseColor, 1.0f);
    const auto first = static_cast<std::uint32_t>(batch->vertices.size());
    for (const MeshVertex& v : mesh.vertices()) {
      BatchVertex out;
      out.position = Vector3(model * Vector4(v.position, 1.0f));
      const Vector3 n = normalMatrix * v.normal;
      out.normal = glm::dot(n, n) > 0.0f ? glm::normalize(n) : v.normal;
      out.color = toVertexColor(toColor(v.color) * base);
      out.emissive = emissive;
      out.cull = cull;
      if (batch->vertices.empty()) {
        batch->bounds.min = batch->bounds.max = out.position;
      } else {
        batch->bounds.min = glm::min(batch->bounds.min, out.position);
        batch->bounds.max = glm::max(batch->bounds.max, out.position);
      }
      batch->vertices.push_back(out);
    }
    const auto& idx = mesh.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      batch->indices.push_back(first + idx[i]);
      batch->indices.push_back(first + idx[mirrored ? i + 2 : i + 1]);
      batch->indices.push_back(first + idx[mirrored ? i + 1 : i + 2]);
    }
    ++batch->renderers;
  }
  return batches;
}

}  // namespace platform
