// The frame: every camera in depth order, then the UI; statistics and screenshots.
#include "platform/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/render/anti_aliasing.h"
#include "platform/render/camera.h"
#include "platform/render/font_cache.h"
#include "platform/render/frame_fences.h"
#include "platform/render/frame_target.h"
#include "platform/render/png_file.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer_name.h"
#include "platform/render/scene_painter.h"
#include "platform/render/sprite_library.h"
#include "platform/render/texture_atlas.h"
#include "platform/render/ui_drawer.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/screen.h"
#include "platform/video/game_window.h"

namespace platform {

namespace {

// Frames the CPU may have issued that the GPU has not finished: one drawn while the next is made.
constexpr std::size_t kFramesInFlight = 2;

}  // namespace

struct Renderer::Impl {
  Impl(GameWindow& w, std::unique_ptr<ScenePainter> s, std::unique_ptr<UiDrawer> u)
      : window(w),
        sprites(atlas),
        fonts(atlas),
        uiPainter(sprites, fonts),
        scene(std::move(s)),
        ui(std::move(u)),
        glRenderer(rendererName()) {
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  }

  GameWindow& window;
  TextureAtlas atlas;
  SpriteLibrary sprites;
  FontCache fonts;
  UiPainter uiPainter;
  UiMesh uiMesh;
  std::unique_ptr<ScenePainter> scene;
  std::unique_ptr<UiDrawer> ui;
  std::string glRenderer;
  GLint maxSamples = 0;
  FrameTarget target;
  FrameFences fences{kFramesInFlight};
  std::vector<Camera*> cameras;
  RenderStats stats;
  bool drawing = true;
};

std::unique_ptr<Renderer> Renderer::create(GameWindow& window) {
  auto scene = ScenePainter::create();
  auto ui = UiDrawer::create();
  if (!scene || !ui) {
    Log::error("the renderer cannot start: its shaders do not build on this GPU");
    return nullptr;
  }
  return std::unique_ptr<Renderer>(
      new Renderer(std::make_unique<Impl>(window, std::move(scene), std::move(ui))));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() = default;

void Renderer::beginFrame() {
  Screen::setSize(impl_->window.drawableWidth(), impl_->window.drawableHeight());
}

void Renderer::render() {
  Impl& r = *impl_;
  if (!r.drawing) return;
  const int width = Screen::width();
  const int height = Screen::height();
  RenderStats stats;
  r.fences.waitForRoom();
  r.target.begin(width, height,
                 antiAliasingSamples(r.glRenderer, QualitySettings::antiAliasing, r.maxSamples));
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glClearColor(0.08f, 0.10f, 0.14f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  r.scene->prepareFrame();
  r.cameras = RenderRegistry::cameras;
  std::stable_sort(r.cameras.begin(), r.cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : r.cameras) r.scene->drawCamera(*camera, width, height, stats);

  r.uiPainter.paint(World::current(), Gui::current(), r.uiMesh);
  r.ui->draw(r.uiMesh, r.atlas, width, height, stats);
  r.target.finish();
  r.fences.frameIssued();
  stats.antiAliasing = r.target.samples();
  stats.framesInFlight = static_cast<int>(r.fences.inFlight());
  r.stats = stats;
}

const RenderStats& Renderer::stats() const {
  return impl_->stats;
}

void Renderer::setDrawing(bool drawing) {
  impl_->drawing = drawing;
}

bool Renderer::captureScreenshot(const std::filesystem::path& path) const {
  const int width = Screen::width();
  const int height = Screen::height();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    Log::error("cannot read the frame for {}: GL error {:#x}", path.string(), error);
    return false;
  }
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // a screenshot is opaque
  if (!writePngBottomUp(path, width, height, pixels)) return false;
  Log::info("screenshot {} ({}x{})", path.string(), width, height);
  return true;
}

void Renderer::waitIdle() const {
  glFinish();
}

}  // namespace platform
