// The scene's sky colours and fog, with the renderer's defaults; the player's display choices.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

struct Atmosphere {
  enum class Fog { None, Linear, Exponential };

  Vector3 skyTopColor{0.24f, 0.47f, 0.80f};
  Vector3 skyHorizonColor{0.72f, 0.84f, 0.93f};
  Fog fog = Fog::Linear;
  // Nothing hides the horizon line better than fog of the horizon's own colour.
  Vector3 fogColor{0.72f, 0.84f, 0.93f};
  float fogStart = 60.0f;  // linear fog, world units from the camera
  float fogEnd = 420.0f;
  float fogDensity = 0.006f;  // exponential fog, per world unit
};

// The player's graphics quality; it picks the anti-aliasing.
enum class GraphicsQuality { Low, Medium, High };

// Anti-aliasing samples per pixel at `quality`: none, 2 or 4.
constexpr int antiAliasingSamples(GraphicsQuality quality) {
  switch (quality) {
    case GraphicsQuality::Low:
      return 0;
    case GraphicsQuality::Medium:
      return 2;
    case GraphicsQuality::High:
      break;
  }
  return 4;
}

// The player's display choices, for the whole process: the game sets them from its settings
// store and keeps what changes there; the window follows `fullscreen` and opens with the
// anti-aliasing of `quality`.
struct DisplayChoice {
  static inline GraphicsQuality quality = GraphicsQuality::High;
  static inline bool fullscreen = false;
};

class RenderSettings : public Component {
 public:
  Atmosphere atmosphere;

  // The enabled settings of the scene (the first one enabled), or nullptr.
  static RenderSettings* active();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
