// GLSL ES 3.00 sources of the renderer's programs.
#pragma once

#include <string>

#include "platform/render/material.h"

namespace platform::shaders {

struct Sources {
  std::string vertex;
  std::string fragment;
};

// Attribute locations shared by the mesh programs.
enum Attribute : unsigned {
  kPosition = 0,
  kNormal = 1,
  kColor = 2,
  kEmissive = 3,
  kCull = 4,
  kModel = 5,  // four columns: 5 to 8
  kTint = 9,
  kGlow = 10,
};

Sources mesh(Shading shading);
Sources sea();
// The sea in an orthographic view, the map's: a calm lit surface, no ripples or reflections.
Sources flatSea();
Sources sky();
Sources particles();
Sources ui();

}  // namespace platform::shaders
