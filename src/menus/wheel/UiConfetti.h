// A burst of small pictures that fall and fade over a page: the wheel's confetti.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace menus::FortuneWheel {

class UiConfetti : public platform::Component {
 public:
  std::string mainTexture = "star";  // the sprite every piece shows
  int count = 36;
  float seconds = 1.6f;

  // Starts a new burst, dropping the pieces of the last one.
  void Play();
  bool isPlaying() const { return !pieces_.empty(); }

  void Update() override;

 private:
  struct Piece {
    platform::Ref<platform::GameObject> object;
    platform::Vector2 velocity;  // canvas units per second
    float spin;                  // degrees per second
  };
  void Clear();

  std::vector<Piece> pieces_;
  float age_ = 0.0f;
};

}  // namespace menus::FortuneWheel
