// Mesh renderers: listing for the renderer, world bounds, tints.
#include "platform/render/mesh_renderer.h"

#include "platform/engine/game_object.h"
#include "platform/render/render_registry.h"

namespace platform {

MeshRenderer::MeshRenderer(SharedMesh mesh, Material material, bool isStatic)
    : mesh_(std::move(mesh)), material_(material), static_(isStatic) {}

void MeshRenderer::changed() {
  if (registered_ && static_) ++RenderRegistry::staticVersion;
}

void MeshRenderer::setMesh(SharedMesh mesh) {
  mesh_ = std::move(mesh);
  changed();
}

void MeshRenderer::setMaterial(const Material& material) {
  if (material == material_) return;
  material_ = material;
  changed();
}

void MeshRenderer::setStatic(bool isStatic) {
  if (isStatic == static_) return;
  static_ = isStatic;
  if (registered_) ++RenderRegistry::staticVersion;
}

void MeshRenderer::setTint(Vector4 rgba) {
  Material m = material_;
  m.baseColor = Vector3(rgba);
  m.alpha = rgba.a;
  setMaterial(m);
}

Vector3 MeshRenderer::worldCenter() const {
  const Vector3 local = mesh_ ? mesh_->bounds().center() : Vector3(0.0f);
  return transform().transformPoint(local);
}

float MeshRenderer::worldRadius() const {
  if (!mesh_) return 0.0f;
  const Vector3 scale = glm::abs(transform().lossyScale());
  return mesh_->bounds().radius() * std::max({scale.x, scale.y, scale.z});
}

void MeshRenderer::OnEnable() {
  RenderRegistry::enlist(RenderRegistry::renderers, this);
  registered_ = true;
  if (static_) ++RenderRegistry::staticVersion;
}

void MeshRenderer::OnDisable() {
  RenderRegistry::delist(RenderRegistry::renderers, this);
  registered_ = false;
  if (static_) ++RenderRegistry::staticVersion;
}

}  // namespace platform
