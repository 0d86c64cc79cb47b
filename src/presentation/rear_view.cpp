// The rear camera's settings and its viewport inside the window's frame.
#include "presentation/rear_view.h"

#include "platform/ui/rect_transform.h"
#include "presentation/CameraLayerMasking.h"
#include "presentation/screen_viewport.h"

namespace presentation {

namespace {

// Over the level camera and the mini-map.
constexpr float kRearDepth = 2.0f;
// A short reach keeps the extra pass cheap: what is behind the boat that matters is close.
constexpr float kRearFarPlane = 160.0f;
constexpr float kRearFieldOfView = 50.0f;
// The picture sits inside the frame's line, which is drawn over it.
constexpr float kFrameInset = 0.06f;

}  // namespace

platform::Camera& attachRearViewCamera(platform::GameObject& anchor) {
  auto& camera = anchor.addComponent<platform::Camera>();
  camera.depth = kRearDepth;
  camera.farClipPlane = kRearFarPlane;
  camera.fieldOfView = kRearFieldOfView;
  // No picture until a window places it.
  camera.rect = {0.0f, 0.0f, 0.0f, 0.0f};
  anchor.addComponent<CameraLayerMasking>();
  return camera;
}

void RearViewWindow::LateUpdate() {
  if (!View) {
    if (platform::GameObject* anchor = platform::GameObject::find("CameraBackView")) {
      View = anchor->getComponent<platform::Camera>();
    }
  }
  platform::Camera* camera = View.get();
  const auto* window = gameObject().getComponent<platform::RectTransform>();
  if (!camera || !window) return;
  platform::Rect inside = window->screenRect();
  const platform::Vector2 inset = kFrameInset * inside.size();
  inside.min += inset;
  inside.max -= inset;
  fitViewport(*camera, inside);
}

}  // namespace presentation
