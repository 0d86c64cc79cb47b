// Where a frame is drawn: straight into the window, or into a multisampled framebuffer that is
// resolved into the window at the end.
#pragma once

#include "platform/render/gl_objects.h"

namespace platform {

class FrameTarget {
 public:
  // Binds the frame's framebuffer for a `width` x `height` frame of `samples` per pixel (0: the
  // window's own); made anew when the size or the samples change.
  void begin(int width, int height, int samples);
  // Resolves a multisampled frame into the window's framebuffer and leaves that bound.
  void finish();
  // Samples per pixel of the frame being drawn: 0 once the driver has refused a multisampled one.
  int samples() const { return samples_; }

 private:
  bool make(int width, int height, int samples);
  void release();

  GlFramebuffer framebuffer_;
  GlRenderbuffer color_;
  GlRenderbuffer depth_;
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  int madeSamples_ = 0;
  bool resolveChecked_ = false;
  // Samples the driver could not give; not asked again.
  int refusedSamples_ = 0;
};

}  // namespace platform
