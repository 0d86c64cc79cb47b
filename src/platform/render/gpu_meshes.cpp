// Vertex arrays for meshes and batches, with the instance attributes read once per copy.
#include "platform/render/gpu_meshes.h"

#include <cstddef>

#include "platform/render/shader_sources.h"

namespace platform {

namespace {

const void* offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

void enableInstanceAttributes() {
  for (GLuint a = shaders::kModel; a <= shaders::kGlow; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
}

}  // namespace

void bindInstances(GLuint buffer, std::size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::size_t base = first * sizeof(InstanceData);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(shaders::kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                          offset(base + offsetof(InstanceData, model) + column * sizeof(Vector4)));
  }
  glVertexAttribPointer(shaders::kTint, 4, GL_FLOAT, GL_FALSE, stride,
                        offset(base + offsetof(InstanceData, tint)));
  glVertexAttribPointer(shaders::kGlow, 4, GL_FLOAT, GL_FALSE, stride,
                        offset(base + offsetof(InstanceData, glow)));
}

GlVertexArray meshVertexArray(GLuint vertices, GLuint indices) {
  GlVertexArray vao = GlVertexArray::make();
  glBindVertexArray(vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  if (indices) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(shaders::kPosition);
  glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(shaders::kNormal);
  glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        offset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(shaders::kColor);
  glVertexAttribPointer(shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        offset(offsetof(MeshVertex, color)));
  enableInstanceAttributes();
  glBindVertexArray(0);
  return vao;
}

const GpuMesh& GpuMeshCache::get(const SharedMesh& mesh) {
  auto it = meshes_.find(mesh->id());
  if (it != meshes_.end()) return it->second.gpu;
  Entry entry;
  entry.source = mesh;
  GpuMesh& gpu = entry.gpu;
  // The index buffer binding belongs to the bound vertex array: keep it off the one last drawn.
  glBindVertexArray(0);
  gpu.vertices = GlBuffer::make();
  gpu.indices = GlBuffer::make();
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(MeshVertex)),
               mesh->vertices().data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  gpu.vertexArray = meshVertexArray(gpu.vertices.get(), gpu.indices.get());
  gpu.indexCount = static_cast<GLsizei>(mesh->indices().size());
  return meshes_.emplace(mesh->id(), std::move(entry)).first->second.gpu;
}

void GpuMeshCache::forgetUnused() {
  std::erase_if(meshes_, [](const auto& m) { return m.second.source.expired(); });
}

GpuBatch uploadBatch(const StaticBatch& batch) {
  GpuBatch out;
  glBindVertexArray(0);
  out.shading = batch.shading;
  out.bounds = batch.bounds;
  GpuMesh& gpu = out.mesh;
  gpu.vertices = GlBuffer::make();
  gpu.indices = GlBuffer::make();
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(BatchVertex)),
               batch.vertices.data(), GL_STATIC_DRAW);
  gpu.vertexArray = GlVertexArray::make();
  glBindVertexArray(gpu.vertexArray.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(batch.indices.size() * sizeof(std::uint32_t)),
               batch.indices.data(), GL_STATIC_DRAW);
  constexpr auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
  const struct {
    GLuint location;
    GLint size;
    GLenum type;
    GLboolean normalized;
    std::size_t at;
  } attributes[] = {
      {shaders::kPosition, 3, GL_FLOAT, GL_FALSE, offsetof(BatchVertex, position)},
      {shaders::kNormal, 3, GL_FLOAT, GL_FALSE, offsetof(BatchVertex, normal)},
      {shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(BatchVertex, color)},
      {shaders::kEmissive, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(BatchVertex, emissive)},
      {shaders::kCull, 4, GL_FLOAT, GL_FALSE, offsetof(BatchVertex, cull)},
  };
  for (const auto& a : attributes) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.size, a.type, a.normalized, stride, offset(a.at));
  }
  enableInstanceAttributes();
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(batch.indices.size());
  return out;
}

}  // namespace platform
