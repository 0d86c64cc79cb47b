// Culling and sorting of the dynamic and transparent renderers for one camera.
#include "platform/render/draw_list.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/static_batcher.h"

namespace platform {

bool sameInstanceGroup(const DrawItem& a, const DrawItem& b) {
  return a.shading == b.shading && a.mesh == b.mesh && a.mirrored == b.mirrored;
}

void collectDraws(const Camera& camera, const Frustum& frustum,
                  const std::vector<MeshRenderer*>& renderers, DrawList& out) {
  out.clear();
  const Vector3 eye = camera.transform().position();
  for (const MeshRenderer* r : renderers) {
    if (!r->mesh() || r->mesh()->indices().empty() || mergesStatically(*r)) continue;
    const Material& material = r->material();
    if (material.alpha <= 0.0f) continue;
    const Vector3 center = r->worldCenter();
    if (!camera.draws(r->gameObject().layer(), center)) continue;
    if (!frustum.intersectsSphere(center, r->worldRadius())) continue;
    DrawItem item;
    item.renderer = r;
    item.mesh = r->mesh().get();
    item.model = r->transform().localToWorldMatrix();
    item.color = Vector4(material.baseColor, material.alpha);
    item.emissive = material.emissive;
    item.shading = material.shading;
    item.mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
    item.distance = glm::distance(center, eye);
    (material.transparent() ? out.transparent : out.opaque).push_back(item);
  }
  std::sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.shading != b.shading) return a.shading < b.shading;
    if (a.mesh != b.mesh) return a.mesh->id() < b.mesh->id();
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    return a.distance < b.distance;
  });
  std::sort(out.transparent.begin(), out.transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

}  // namespace platform
