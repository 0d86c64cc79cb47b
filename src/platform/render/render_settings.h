// The scene's sky colours and fog (without one, the renderer uses these defaults), and the
// player's display choices and frame quality.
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

// What the player chose for every frame; the renderer reads it as it draws.
struct QualitySettings {
  static constexpr int kAutomatic = -1;
  // Anti-aliasing samples per pixel: kAutomatic lets the renderer choose (none on a software
  // rasteriser), 0 turns it off, 2, 4 or 8 ask for that many where the GPU has them.
  static inline int antiAliasing = kAutomatic;
};

// The player's graphics quality; it picks the anti-aliasing.
enum class GraphicsQuality { Low, Medium, High };

// The anti-aliasing `quality` asks for: none, 2 samples, or what the renderer chooses (4 on a
// GPU, none on a software rasteriser, where it would halve the frame rate).
constexpr int antiAliasingSamples(GraphicsQuality quality) {
  switch (quality) {
    case GraphicsQuality::Low:
      return 0;
    case GraphicsQuality::Medium:
      return 2;
    case GraphicsQuality::High:
      break;
  }
  return QualitySettings::kAutomatic;
}

// The player's display choices, for the whole process: the game sets them from its settings
// store and keeps what changes there; the window follows `fullscreen`.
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
