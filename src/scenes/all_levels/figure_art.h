// The people: standing figures on the piers, seated ones aboard, and their stride while walking.
#pragma once

#include <cstddef>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace platform {
class Animator;
}

namespace scenes {

// Draws a figure under the object it stands for (origin at the feet; seated: at the seat),
// its clothes picked by `index`. Figures share a few meshes, so they draw instanced.
void attachFigureArt(platform::GameObject& figure, std::size_t index, bool seated);

// Bobs and sways the drawn figure while its animator says it walks or runs.
class FigureStride : public platform::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  platform::Animator* animator_ = nullptr;
  float phase_ = 0.0f;
};

}  // namespace scenes
