// What guides the player: glowing rings, the guide path's chevrons on the water and the arrow.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/data/shapes.h"

namespace scenes {

// Draws a ring of `diameter` on its model node, whose scale is (diameter, diameter, 1).
platform::MeshRenderer& attachRingArt(platform::GameObject& model, float diameter);

// Chevrons across a guide-path gate, laid on the water at `waterLevel`.
void attachPathArt(platform::GameObject& segment, const BoxData& gate, float waterLevel);

// The arrow above the boat, pointing along its node's forward axis.
void attachArrowArt(platform::GameObject& arrow);

// The rings' glow: the ring the arrow points at (the first one not yet flown through) pulses
// bright, the others glow softly.
class RingGlow : public platform::Component {
 public:
  struct Ring {
    platform::Ref<platform::GameObject> trigger;  // tagged "Ring" until it is collected
    platform::Ref<platform::MeshRenderer> art;
  };
  std::vector<Ring> rings;  // in the order the arrow takes them

  void Update() override;
};

}  // namespace scenes
