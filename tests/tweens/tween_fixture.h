// A world stepped in fixed frames, and small components that tweens can drive.
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/component.h"
#include "platform/engine/tintable.h"
#include "platform/engine/tween_volume.h"
#include "platform/engine/world.h"

namespace tween_testing {

inline constexpr float kFrame = 0.02f;

class TweenWorld : public ::testing::Test {
 protected:
  // Steps whole frames covering `seconds` of game time.
  void run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
  platform::GameObject& object(const char* name = "target") { return world.createObject(name); }

  platform::World world;
};

class Swatch : public platform::Component, public platform::Tintable {
 public:
  platform::Vector4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  platform::Vector4 tint() const override { return colour; }
  void setTint(platform::Vector4 rgba) override { colour = rgba; }
};

class Speaker : public platform::Component, public platform::HasVolume {
 public:
  float level = 1.0f;
  float volume() const override { return level; }
  void setVolume(float volume) override { level = volume; }
};

}  // namespace tween_testing
