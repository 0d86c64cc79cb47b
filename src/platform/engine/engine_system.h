// A subsystem that takes part in the frame: input, physics, rendering.
#pragma once

namespace platform {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of the frame, before any callback: read input.
  virtual void beginFrame() {}
  // One fixed step of `seconds`, after the FixedUpdate callbacks: step physics, send its events.
  virtual void fixedStep(float /*seconds*/) {}
  // After the GUI passes: draw the frame.
  virtual void render() {}
  // After rendering, before end-of-frame destruction: clear per-frame state such as key edges.
  virtual void endFrame() {}
};

}  // namespace platform
