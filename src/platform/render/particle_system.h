// Particles worked out on the GPU from time alone: rain and snow round the camera, bursts of
// sparks or confetti from the object.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace platform {

class ParticleSystem : public Component {
 public:
  enum class Kind { Rain, Snow, Sparks, Confetti };
  static constexpr int kMaxCount = 20000;

  // With the count, size, colour and speeds that suit the kind.
  explicit ParticleSystem(Kind kind = Kind::Rain);

  Kind kind;
  int count;      // particles alive at once, up to kMaxCount
  Vector4 color;  // confetti picks its own colours
  float size;     // world units: a raindrop's width, a flake's or a spark's diameter
  // Rain and snow fill a box of this size around the camera, endlessly.
  Vector3 area{70.0f, 35.0f, 70.0f};
  float speed;     // rain and snow: falling speed; bursts: launch speed
  float lifetime;  // bursts: seconds a particle lives
  bool playOnEnable = true;

  // Starts (or, for a burst, restarts) now.
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  // Scaled game time at which it last started playing.
  double startTime() const { return startTime_; }
  // Whether a burst is still in flight, or the weather is falling.
  bool visible() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool playing_ = false;
  double startTime_ = 0.0;
};

}  // namespace platform
