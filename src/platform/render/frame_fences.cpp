// Fences at the end of each frame, and the wait for the oldest when too many are queued.
#include "platform/render/frame_fences.h"

#include <cstdint>

#include "platform/core/log.h"

namespace platform {

namespace {

// WebGL allows no blocking wait (its MAX_CLIENT_WAIT_TIMEOUT_WEBGL is 0): there the browser's
// frame pacing bounds the frames in flight, and a full queue waits for nothing.
#ifdef __EMSCRIPTEN__
constexpr std::uint64_t kWaitNanoseconds = 0;
#else
constexpr std::uint64_t kWaitNanoseconds = 1'000'000'000;
#endif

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
      if (!full || kWaitNanoseconds == 0) return;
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
