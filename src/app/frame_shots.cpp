// Writing the frames a script asked for.
#include "app/frame_shots.h"

namespace app {

bool FrameShots::captureDue() {
  bool written = true;
  for (const auto& file : due_) written = capture_ && capture_(file) && written;
  due_.clear();
  return written;
}

}  // namespace app
