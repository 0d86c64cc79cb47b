// The rear view: a small camera on the stern whose picture fills the rear-view window in reverse.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/render/camera.h"

namespace presentation {

// Gives the boat's "CameraBackView" anchor its camera. The camera draws only while its anchor is
// shown (the lever in reverse) and only into the window that RearViewWindow gives it.
platform::Camera& attachRearViewCamera(platform::GameObject& anchor);

// On the rear-view window: each frame, lays the boat's rear camera over the window's inside.
class RearViewWindow : public platform::Component {
 public:
  platform::Ref<platform::Camera> View;  // the camera on "CameraBackView", found when empty

  void LateUpdate() override;
};

}  // namespace presentation
