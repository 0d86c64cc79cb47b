// Draws what one camera sees: merged and single meshes, the sea, the sky, then what blends.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/gpu_meshes.h"
#include "platform/render/scene_programs.h"
#include "platform/render/sea_grid.h"

namespace platform {

class Camera;
class Frustum;
struct RenderStats;

class ScenePainter {
 public:
  // nullptr when the shaders cannot be built (logged).
  static std::unique_ptr<ScenePainter> create();

  // Once per drawn frame, before the cameras: light, merged batches, wakes.
  void prepareFrame();
  // Draws `camera` into its part of a `width` x `height` frame.
  void drawCamera(const Camera& camera, int width, int height, RenderStats& stats);

 private:
  explicit ScenePainter(std::unique_ptr<ScenePrograms> programs);
  void rebuildStaticBatches();
  void buildTrails();
  void useMeshProgram(MeshProgram& program, const Camera& camera, const Matrix4& viewProj);
  MeshProgram& programFor(Shading shading);
  void drawItems(const std::vector<DrawItem>& items, std::size_t firstInstance, bool grouped,
                 const Camera& camera, const Matrix4& viewProj, RenderStats& stats);
  void drawSea(const Camera& camera, const Matrix4& viewProj, const Frustum& frustum,
               RenderStats& stats);
  void drawSky(const Camera& camera, const Matrix4& viewProj, RenderStats& stats);
  void drawTrails(const Camera& camera, const Matrix4& viewProj, RenderStats& stats);
  void drawParticles(const Camera& camera, const Matrix4& viewProj, RenderStats& stats);

  std::unique_ptr<ScenePrograms> programs_;
  FrameLighting lighting_;
  GpuMeshCache meshes_;
  std::vector<GpuBatch> batches_;
  std::uint64_t batchedVersion_ = ~0ull;
  DrawList drawList_;
  std::vector<InstanceData> instances_;
  GlBuffer instanceBuffer_;
  SeaGrid seaGrid_;
  SharedMesh flatSea_;
  GlVertexArray skyArray_;
  GlBuffer particleCorners_;
  GlVertexArray particleArray_;
  struct TrailStrip {
    GLint first = 0;
    GLsizei count = 0;
    int layer = 0;
    Vector3 head{0.0f};
  };
  std::vector<MeshVertex> trailVertices_;
  std::vector<TrailStrip> trailStrips_;
  GlBuffer trailBuffer_;
  GlVertexArray trailArray_;
  std::uint64_t framesDrawn_ = 0;
};

}  // namespace platform
