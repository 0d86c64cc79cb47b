// The sea: a wide plane at its object's height that follows the camera, with moving waves.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

class WaterSurface : public Component {
 public:
  float extent = 1500.0f;                     // world units from the camera to the water's edge
  Vector3 deepColor{0.02f, 0.17f, 0.30f};     // seen straight down
  Vector3 shallowColor{0.09f, 0.42f, 0.50f};  // seen at a glancing angle, and on the crests
  float waveHeight = 0.25f;                   // world units from the mean level to a crest
  float waveLength = 16.0f;                   // world units between crests of the longest wave
  float waveSpeed = 1.0f;                     // times the speed of real waves of that length
  Vector2 windDirection{1.0f, 0.35f};         // XZ direction the waves travel

  // The enabled water of the scene (the first one enabled), or nullptr.
  static WaterSurface* active();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
