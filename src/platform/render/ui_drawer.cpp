// The UI pass: atlas uploads of what changed, then one draw per run of triangles on one page.
#include "platform/render/ui_drawer.h"

#include <cstddef>

#include "platform/render/renderer.h"
#include "platform/render/shader_sources.h"

namespace platform {

std::unique_ptr<UiDrawer> UiDrawer::create() {
  const shaders::Sources s = shaders::ui();
  auto program = ShaderProgram::build("ui", s.vertex, s.fragment);
  if (!program) return nullptr;
  return std::unique_ptr<UiDrawer>(new UiDrawer(std::move(*program)));
}

UiDrawer::UiDrawer(ShaderProgram program) : program_(std::move(program)) {
  screen_ = program_.uniform("u_screen");
  atlasSampler_ = program_.uniform("u_atlas");
  vertices_ = GlBuffer::make();
  indices_ = GlBuffer::make();
  vertexArray_ = GlVertexArray::make();
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
}

void UiDrawer::upload(TextureAtlas& atlas) {
  const int size = atlas.pageSize();
  while (static_cast<int>(pages_.size()) < atlas.pageCount()) {
    GlTexture t = GlTexture::make();
    glBindTexture(GL_TEXTURE_2D, t.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(std::move(t));
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (int page = 0; page < atlas.pageCount(); ++page) {
    const int first = atlas.dirtyFirstRow(page);
    const int end = atlas.dirtyEndRow(page);
    if (first >= end) continue;
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(page)].get());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, size, end - first, GL_RGBA, GL_UNSIGNED_BYTE,
                    atlas.pixels(page) + static_cast<std::size_t>(first) * size * 4);
    atlas.markUploaded(page);
  }
}

void UiDrawer::draw(const UiMesh& mesh, TextureAtlas& atlas, int width, int height,
                    RenderStats& stats) {
  upload(atlas);
  if (mesh.indices().empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.use();
  glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(atlasSampler_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(UiVertex)),
               mesh.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STREAM_DRAW);
  for (const UiMesh::Batch& b : mesh.batches()) {
    if (b.indexCount == 0) continue;
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(b.page)].get());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) *
                                                 sizeof(std::uint32_t)));
    ++stats.drawCalls;
    ++stats.uiBatches;
    stats.triangles += static_cast<int>(b.indexCount / 3);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace platform
