// Meshes and merged batches in GL buffers, and the per-instance attributes they are drawn with.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/engine/math.h"
#include "platform/render/gl_objects.h"
#include "platform/render/mesh.h"
#include "platform/render/static_batcher.h"

namespace platform {

// What each drawn copy of a mesh carries: its pose and its material's colours.
struct InstanceData {
  Matrix4 model{1.0f};
  Vector4 tint{1.0f};  // base colour and alpha
  Vector4 glow{0.0f};  // emissive colour
};

// Points the instance attributes of the bound vertex array at entry `first` of `buffer`.
void bindInstances(GLuint buffer, std::size_t first);

struct GpuMesh {
  GlVertexArray vertexArray;
  GlBuffer vertices;
  GlBuffer indices;
  GLsizei indexCount = 0;
};

// Uploads each mesh the first time it is drawn; forgets those no renderer holds any more.
class GpuMeshCache {
 public:
  const GpuMesh& get(const SharedMesh& mesh);
  void forgetUnused();
  std::size_t size() const { return meshes_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> source;
    GpuMesh gpu;
  };
  std::unordered_map<std::uint64_t, Entry> meshes_;
};

struct GpuBatch {
  Shading shading = Shading::Lit;
  Bounds bounds;
  GpuMesh mesh;
};

GpuBatch uploadBatch(const StaticBatch& batch);

// A vertex array of MeshVertex data in `vertices` (and `indices`, when given), with the
// instance attributes switched on.
GlVertexArray meshVertexArray(GLuint vertices, GLuint indices);

}  // namespace platform
