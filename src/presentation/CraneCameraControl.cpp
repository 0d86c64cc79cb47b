// Publishing the swipe camera.
#include "presentation/CraneCameraControl.h"

void CraneCameraControl::Awake() {
  obj = this;
  islevelFial = false;
}

void CraneCameraControl::OnDestroy() {
  if (obj == this) obj = nullptr;
}
