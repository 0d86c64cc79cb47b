// The sun: a directional light shining along its object's forward axis (tilt it down towards the
// scene; unturned it lies on the horizon), and the sky's ambient.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

class Light : public Component {
 public:
  Vector3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  // Light that reaches every surface from the sky above and, dimmer, from the water below.
  Vector3 ambientSky{0.42f, 0.50f, 0.62f};
  Vector3 ambientGround{0.22f, 0.26f, 0.30f};

  // The enabled light of the scene (the first one enabled), or nullptr.
  static Light* sun();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
