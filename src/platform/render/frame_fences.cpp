// Fences at the end of each frame, and the wait for the oldest when too many are queued.
#include "platform/render/frame_fences.h"

#include <cstdint>

#include "platform/core/log.h"

namespace platform {

namespace {

constexpr std::uint64_t kWaitNanoseconds = 1'000'000'000;

}  // namespace

FrameFences::~FrameFences() {
  for (GLsync fence : fences_) glDeleteSync(fence);
}

void FrameFences::waitForRoom() {
  while (!fences_.empty()) {
    const bool full = fences_.size() >= limit_;
    // The flush makes sure the fence reaches the GPU, so the wait can end.
    const GLenum status = glClientWaitSync(fences_.front(), full ? GL_SYNC_FLUSH_COMMANDS_BIT : 0,
                                           full ? kWaitNanoseconds : 0);
    if (status == GL_TIMEOUT_EXPIRED) {
      if (!full) return;
      continue;
    }
    if (status == GL_WAIT_FAILED)
      Log::warning("cannot wait for a frame: GL error {:#x}", glGetError());
    glDeleteSync(fences_.front());
    fences_.pop_front();
  }
}

void FrameFences::frameIssued() {
  if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) {
    fences_.push_back(fence);
    glFlush();
  }
}

}  // namespace platform
