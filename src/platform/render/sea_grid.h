// The sea's mesh: rings around the camera, cut into pieces so a view draws only those it sees.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace platform {

class Frustum;

class SeaGrid {
 public:
  // The grid's reach in its own units; a surface scales it to its extent.
  static constexpr float kReach = 1500.0f;

  // A stretch of the index buffer, in indices.
  struct Run {
    std::size_t first = 0;
    std::size_t count = 0;
  };

  SeaGrid();

  const SharedMesh& mesh() const { return mesh_; }
  // The runs of the pieces `frustum` may see of the grid scaled by `scale` about `origin`, its
  // points raised or lowered by up to `swell`; neighbouring pieces share one run.
  const std::vector<Run>& visibleRuns(const Frustum& frustum, Vector3 origin, float scale,
                                      float swell);

 private:
  struct Piece {
    std::size_t first = 0;
    std::size_t count = 0;
    std::array<Vector3, 5> hull;  // at the mean level, in grid units around the centre
  };

  SharedMesh mesh_;
  std::vector<Piece> pieces_;
  std::vector<Run> runs_;
};

}  // namespace platform
