// Something with a volume that volume tweens can drive.
#pragma once

namespace platform {

// Implemented by components (audio sources) so tweens can find and outlive-check them.
class HasVolume {
 public:
  virtual float volume() const = 0;
  virtual void setVolume(float volume) = 0;

 protected:
  ~HasVolume() = default;
};

}  // namespace platform
