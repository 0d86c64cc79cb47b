// Draws the frame's UI triangles over the scene, keeping the atlas pages uploaded.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/gl_objects.h"
#include "platform/render/shader_program.h"
#include "platform/render/texture_atlas.h"
#include "platform/render/ui_mesh.h"

namespace platform {

struct RenderStats;

class UiDrawer {
 public:
  // nullptr when the UI shaders cannot be built (logged).
  static std::unique_ptr<UiDrawer> create();

  void draw(const UiMesh& mesh, TextureAtlas& atlas, int width, int height, RenderStats& stats);

 private:
  UiDrawer(ShaderProgram program);
  void upload(TextureAtlas& atlas);

  ShaderProgram program_;
  GLint screen_ = -1;
  GLint atlasSampler_ = -1;
  GlVertexArray vertexArray_;
  GlBuffer vertices_;
  GlBuffer indices_;
  std::vector<GlTexture> pages_;
};

}  // namespace platform
