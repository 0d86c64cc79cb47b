// Tweens of transforms, values, colours and volumes, run each frame in scaled time.
#pragma once

#include <cstddef>

namespace platform {

class TweenRunner {
 public:
  void update(float /*scaledSeconds*/) {}
  void clear() {}
  std::size_t activeCount() const { return 0; }
};

}  // namespace platform
