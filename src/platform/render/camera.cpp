// Cameras: the main one, layer culling, view and projection, world-to-screen.
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/render/render_registry.h"
#include "platform/ui/screen.h"

namespace platform {

Camera* Camera::main() {
  for (Camera* camera : RenderRegistry::cameras) {
    if (camera->gameObject().compareTag("MainCamera")) return camera;
  }
  return nullptr;
}

float Camera::cullDistance(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return farClipPlane;
  const float d = layerCullDistances[static_cast<std::size_t>(layer)];
  return d > 0.0f ? d : farClipPlane;
}

bool Camera::draws(int layer, Vector3 worldPoint) const {
  if (layer < 0 || layer >= kLayerCount || ((cullingMask >> layer) & 1u) == 0) return false;
  return glm::distance(worldPoint, transform().position()) <= cullDistance(layer);
}

Matrix4 Camera::viewMatrix() const {
  // The scene's axes are x right, y up, z forward; GL looks down -z, so forward maps to -z.
  const Quaternion q = transform().rotation();
  const Vector3 eye = transform().position();
  const Vector3 r = q * kRight;
  const Vector3 u = q * kUp;
  const Vector3 f = q * kForward;
  Matrix4 view(1.0f);
  for (int i = 0; i < 3; ++i) {
    view[i][0] = r[i];
    view[i][1] = u[i];
    view[i][2] = -f[i];
  }
  view[3][0] = -glm::dot(r, eye);
  view[3][1] = -glm::dot(u, eye);
  view[3][2] = glm::dot(f, eye);
  return view;
}

float Camera::aspect() const {
  const float w = static_cast<float>(Screen::width()) * rect.z;
  const float h = static_cast<float>(Screen::height()) * rect.w;
  return h > 0.0f && w > 0.0f ? w / h : 1.0f;
}

Matrix4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic) {
    return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                      orthographicSize, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Vector3 Camera::worldToScreenPoint(Vector3 worldPoint) const {
  const Vector4 clip = projectionMatrix() * viewMatrix() * Vector4(worldPoint, 1.0f);
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const Vector2 ndc = Vector2(clip) / w;
  const Vector2 size(static_cast<float>(Screen::width()) * rect.z,
                     static_cast<float>(Screen::height()) * rect.w);
  const Vector2 origin(static_cast<float>(Screen::width()) * rect.x,
                       static_cast<float>(Screen::height()) * rect.y);
  const Vector2 pixel = origin + (ndc * 0.5f + 0.5f) * size;
  const float depthAhead = glm::dot(worldPoint - transform().position(), transform().forward());
  return {pixel, depthAhead};
}

void Camera::OnEnable() {
  RenderRegistry::enlist(RenderRegistry::cameras, this);
}

void Camera::OnDisable() {
  RenderRegistry::delist(RenderRegistry::cameras, this);
}

}  // namespace platform
