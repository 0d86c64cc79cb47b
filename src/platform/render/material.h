// How a mesh is coloured and shaded: base and glow colours, opacity and the shading model.
#pragma once

#include "platform/engine/math.h"

namespace platform {

enum class Shading {
  Lit,    // sun, sky light and fog
  Unlit,  // the colour as it is, with fog
  Water,  // glossy water with the sun's glint, deeper in colour where seen straight down
};

struct Material {
  Vector3 baseColor{1.0f};  // multiplies the vertex colours
  Vector3 emissive{0.0f};   // added light, for glowing rings and lamps
  float alpha = 1.0f;       // below 1 the mesh is blended over what lies behind it
  Shading shading = Shading::Lit;

  bool transparent() const { return alpha < 0.999f; }
  bool operator==(const Material&) const = default;
};

}  // namespace platform
