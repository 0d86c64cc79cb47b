// Switching between the view camera and the swipe camera.
#include "presentation/CameViewManager.h"

namespace presentation {

namespace {

constexpr int kPressesPerRound = 4;

}  // namespace

CameViewManager::CameViewManager() {
  bindOperation("DoorOpenCam", [this] { DoorOpenCam(); });
  bindOperation("DoorCloseCam", [this] { DoorCloseCam(); });
  bindOperation("Enable_Camms", [this] { Enable_Camms(); });
  bindOperation("CameraChange", [this] { CameraChange(); });
}

void CameViewManager::Awake() {
  UseViewCamera(true);
  Count = 0;
}

void CameViewManager::UseViewCamera(bool view) {
  if (CameraFollow* follow = view_Cam.get()) follow->setEnabled(view);
  if (CraneCameraControl* swipe = Swipe_Cam.get()) swipe->setEnabled(!view);
}

void CameViewManager::DoorOpenCam() {
  UseViewCamera(true);
}

void CameViewManager::DoorCloseCam() {
  UseViewCamera(false);
}

void CameViewManager::Enable_Camms() {
  if (Count++ == 0) UseViewCamera(true);
  if (Count == kPressesPerRound) {
    UseViewCamera(false);
    Count = 0;
  }
}

void CameViewManager::CameraChange() {
  Enable_Camms();
  if (CameraFollow* follow = view_Cam.get()) follow->CameraSwitch();
}

}  // namespace presentation
