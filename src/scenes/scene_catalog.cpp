// The scene table: each name with the code that builds it.
#include "scenes/scene_catalog.h"

#include "platform/engine/scene_manager.h"

namespace scenes {

void registerScenes() {
  platform::SceneManager::registerScene(kStartScene, [] {});
}

}  // namespace scenes
