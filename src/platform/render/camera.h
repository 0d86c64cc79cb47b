// A view into the scene: projection, viewport, what it clears to and which layers it draws how far.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

class Camera : public Component {
 public:
  enum class ClearFlags { Sky, SolidColor, DepthOnly };
  static constexpr int kLayerCount = 32;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height, world units
  // Per layer, how far from the camera an object of that layer is still drawn; 0 = far plane.
  std::array<float, kLayerCount> layerCullDistances{};
  std::uint32_t cullingMask = 0xffffffffu;  // bit n set: layer n is drawn
  ClearFlags clearFlags = ClearFlags::Sky;
  Vector4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // for SolidColor
  float depth = 0.0f;  // cameras draw in increasing depth, later ones on top
  // Viewport as fractions of the screen: x, y from the bottom left, width, height.
  Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};

  // The enabled camera on the first active object tagged "MainCamera", or nullptr.
  static Camera* main();
  // Whether an object of `layer` whose bounds centre is at `worldPoint` is drawn at all.
  bool draws(int layer, Vector3 worldPoint) const;
  // Distance beyond which objects of `layer` are not drawn.
  float cullDistance(int layer) const;

  Matrix4 viewMatrix() const;
  Matrix4 projectionMatrix() const;  // for the viewport's aspect on the current Screen
  float aspect() const;
  // Screen pixels (origin bottom left) and, in z, the distance in front of the camera.
  Vector3 worldToScreenPoint(Vector3 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
