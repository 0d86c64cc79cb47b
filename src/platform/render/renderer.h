// Draws every frame: the cameras' views of the scene, then the UI, on the window's GLES 3 context.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/engine/engine_system.h"

namespace platform {

class GameWindow;

struct RenderStats {
  int drawCalls = 0;  // draw commands issued in the last drawn frame
  int triangles = 0;
  int cameras = 0;
  int staticBatches = 0;  // merged draws of the static renderers, per camera
  int uiBatches = 0;
  int antiAliasing = 0;    // samples per pixel, 0 when off
  int framesInFlight = 0;  // issued and not yet seen drawn, this one included
};

class Renderer : public EngineSystem {
 public:
  // Compiles the shaders and makes the sprites on the window's context; nullptr (with a logged
  // error) when the context cannot run them.
  static std::unique_ptr<Renderer> create(GameWindow& window);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Lays the UI out for the window's current size.
  void beginFrame() override;
  void render() override;

  // Figures of the last drawn frame.
  const RenderStats& stats() const;
  // While off, frames run but nothing is drawn: a screenshot run draws only the frame it keeps.
  void setDrawing(bool drawing);
  // Writes the frame just drawn (before it is shown) as a PNG; false, logged, when it cannot.
  bool captureScreenshot(const std::filesystem::path& path) const;
  // Waits until the GPU has finished everything drawn so far (for measurements).
  void waitIdle() const;

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
