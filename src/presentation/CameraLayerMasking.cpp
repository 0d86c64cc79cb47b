// The level camera's draw distance for each layer; unlisted layers reach the far plane.
#include "presentation/CameraLayerMasking.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"

namespace presentation {

namespace {

struct LayerDistance {
  int layer;
  float distance;
};

// Figures (8) only close by; AI ships (9) and the UI layer (5) at middle range; rings (11) a
// little farther; the harbour, water and triggers (0, 1, 2, 4) at 200.
constexpr LayerDistance kDistances[] = {{0, 200.0f}, {1, 200.0f}, {2, 200.0f}, {4, 200.0f},
                                        {5, 100.0f}, {8, 50.0f},  {9, 100.0f}, {11, 150.0f}};

}  // namespace

void CameraLayerMasking::Start() {
  auto* camera = gameObject().getComponent<platform::Camera>();
  if (!camera) {
    Log::warning("\"{}\" has layer draw distances but no camera", gameObject().name());
    return;
  }
  camera->layerCullDistances.fill(0.0f);
  for (const LayerDistance& d : kDistances) {
    camera->layerCullDistances[static_cast<std::size_t>(d.layer)] = d.distance;
  }
}

}  // namespace presentation
