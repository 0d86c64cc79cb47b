// The multisampled framebuffer of an anti-aliased frame, and its resolve into the window.
#include "platform/render/frame_target.h"

#include <array>

#include "platform/core/log.h"

namespace platform {

// Settles the sample count for this frame, falling back to the window (0) when the count was
// refused before or make() fails. finish() relies on the resulting samples_, so it is called after
// this, once the frame is drawn.
void FrameTarget::begin(int width, int height, int samples) {
  if (samples == refusedSamples_) samples = 0;
  const bool current = framebuffer_ && width == width_ && height == height_;
  // A frame drawn with 0 samples leaves the multisampled buffers in place: going from 4 to 0 and
  // back to 4 at an unchanged size makes nothing new.
  if (samples > 0 && !(current && samples == madeSamples_) && !make(width, height, samples)) {
    refusedSamples_ = samples;
    samples = 0;
  }
  samples_ = samples;
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? framebuffer_.get() : 0);
}

bool FrameTarget::make(int width, int height, int samples) {
  // A resolve copies between framebuffers of one format: the window's, with or without alpha.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint alphaBits = 0;
  // GL_BACK names a buffer of the window's framebuffer, so framebuffer 0 has to be bound for this
  // query.
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK,
                                        GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
  framebuffer_ = GlFramebuffer::make();
  color_ = GlRenderbuffer::make();
  depth_ = GlRenderbuffer::make();
  glBindRenderbuffer(GL_RENDERBUFFER, color_.get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alphaBits > 0 ? GL_RGBA8 : GL_RGB8,
                                   width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  const GLenum error = glGetError();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete || error != GL_NO_ERROR) {
    Log::warning("the GPU cannot draw {}x anti-aliased frames of {}x{}; drawing them plain",
                 samples, width, height);
    release();
    return false;
  }
  width_ = width;
  height_ = height;
  madeSamples_ = samples;
  // New storage has not been resolved yet, so the next finish() checks for a GL error again.
  resolveChecked_ = false;
  Log::info("frames drawn with {}x anti-aliasing", samples);
  return true;
}

void FrameTarget::finish() {
  if (samples_ == 0) return;
  // A blit is clipped by the scissor test, so a rectangle left over from drawing would crop the
  // copied frame.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Nothing drawn needs to be kept once resolved: a tiled GPU then skips writing it out.
  const std::array<GLenum, 2> drawn{GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
  // Must follow the blit, since it discards the samples the blit reads.
  glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLsizei>(drawn.size()), drawn.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (resolveChecked_) return;
  resolveChecked_ = true;
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    Log::warning(
        "the GPU cannot resolve {}x anti-aliased frames (GL error {:#x}); drawing them plain",
        samples_, error);
    // Remembered by count alone, so begin() draws later frames asking for this count straight into
    // the window, whatever their size.
    refusedSamples_ = samples_;
    release();
  }
}

// An empty framebuffer_ is enough to make begin() treat the stored size and sample count as out of
// date.
void FrameTarget::release() {
  framebuffer_ = {};
  color_ = {};
  depth_ = {};
}

}  // namespace platform
