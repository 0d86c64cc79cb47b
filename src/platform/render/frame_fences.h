// A bound on the frames in flight: the CPU runs at most a few frames ahead of the GPU, so a
// driver that never blocks on a swap cannot pile up frames without end.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <deque>

namespace platform {

class FrameFences {
 public:
  explicit FrameFences(std::size_t limit) : limit_(limit) {}
  ~FrameFences();
  FrameFences(const FrameFences&) = delete;
  FrameFences& operator=(const FrameFences&) = delete;

  // Before a frame's first command: waits until fewer than the limit are still being drawn.
  void waitForRoom();
  // After a frame's last command.
  void frameIssued();
  // Frames issued and not yet seen finished.
  std::size_t inFlight() const { return fences_.size(); }

 private:
  std::size_t limit_;
  std::deque<GLsync> fences_;
};

}  // namespace platform
