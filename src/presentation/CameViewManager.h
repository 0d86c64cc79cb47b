// Hands the level camera between the view camera and the swipe camera.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "presentation/CameraFollow.h"
#include "presentation/CraneCameraControl.h"

namespace presentation {

class CameViewManager : public platform::Component {
 public:
  platform::Ref<CameraFollow> view_Cam;
  platform::Ref<CraneCameraControl> Swipe_Cam;
  int Count = 0;  // camera-button presses since the swipe camera last took over

  CameViewManager();

  // The level opens with the view camera.
  void Awake() override;

  // The view camera frames the door while passengers board or leave.
  void DoorOpenCam();
  // The swipe camera follows the boat again once it may move.
  void DoorCloseCam();
  // The first press hands over to the view camera, the fourth back to the swipe camera.
  void Enable_Camms();
  // The camera-change control: counts the press, then steps the view camera's viewpoint.
  void CameraChange();

 private:
  void UseViewCamera(bool view);
};

}  // namespace presentation
