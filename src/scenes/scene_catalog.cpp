// The scene table: each name with the code that builds it.
#include "scenes/scene_catalog.h"

#include "platform/engine/scene_manager.h"
#include "scenes/all_levels/all_levels_scene.h"

namespace scenes {

void registerScenes(const GameData& data) {
  platform::SceneManager::registerScene(kStartScene, [] {});
  platform::SceneManager::registerScene(kAllLevelsScene, [&data] { buildAllLevels(data); });
}

}  // namespace scenes
