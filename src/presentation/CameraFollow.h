// The level's view camera; today only the shared viewpoint number.
#pragma once

#include "platform/engine/component.h"

class CameraFollow : public platform::Component {
 public:
  // The viewpoint in use: 2 is the bow view, 4 the door view, 5 the start view behind the boat.
  static inline int camviewvalue = 0;
};
