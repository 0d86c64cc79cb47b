// What one camera draws of the non-merged renderers: culled, grouped for instancing, sorted.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/material.h"

namespace platform {

class Camera;
class Frustum;
class Mesh;
class MeshRenderer;

struct DrawItem {
  const MeshRenderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  Matrix4 model{1.0f};
  Vector4 color{1.0f};  // base colour and alpha
  Vector3 emissive{0.0f};
  Shading shading = Shading::Lit;
  bool mirrored = false;  // a negative scale turns the faces inside out
  float distance = 0.0f;  // from the camera to the bounds centre
};

struct DrawList {
  // Sorted so that items sharing shading, mesh and facing sit together: one instanced draw each.
  std::vector<DrawItem> opaque;
  // Farthest first, so nearer ones blend over them.
  std::vector<DrawItem> transparent;

  void clear() {
    opaque.clear();
    transparent.clear();
  }
};

// Whether two opaque items can share one instanced draw.
bool sameInstanceGroup(const DrawItem& a, const DrawItem& b);

// Fills `out` (reusing its storage) with what `camera` sees of `renderers`, leaving out those
// merged into static batches, those outside the view and those beyond their layer's distance.
void collectDraws(const Camera& camera, const Frustum& frustum,
                  const std::vector<MeshRenderer*>& renderers, DrawList& out);

}  // namespace platform
