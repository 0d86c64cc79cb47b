// Low-poly hulls lofted through cross-sections: the shared body of the player's boats and AI ships.
#pragma once

#include "platform/render/mesh_builder.h"

namespace scenes {

// In the ship's frame: +z ahead, +y up, origin on the waterline amidships.
struct HullShape {
  float length = 10.0f;
  float beam = 3.0f;         // full width amidships
  float keel = -0.8f;        // lowest point, below the waterline
  float band = 0.5f;         // where the lower colour gives way to the upper
  float deck = 1.0f;         // the deck's height
  float bowRise = 0.3f;      // the sheer's rise at the stem above the deck
  float transom = 0.85f;     // the stern's width, a share of the beam
  bool pointedBow = true;    // a sharp stem, or a rounded, bluff bow
  bool doubleEnded = false;  // the stern shaped as the bow, so either end leads
};

// Half the hull's width at `z`.
float halfBeamAt(const HullShape& hull, float z);

// Adds the hull: below `band` in `lower`, above it in `upper`, and a deck of `deck` colour on top.
void addHull(platform::MeshBuilder& builder, const HullShape& hull, platform::Vector4 lower,
             platform::Vector4 upper, platform::Vector4 deck);

}  // namespace scenes
