// The scene table: each name with the code that builds it.
#include "scenes/scene_catalog.h"

#include "platform/engine/scene_manager.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/ship_select/ship_select_scene.h"

namespace scenes {

void registerScenes(const GameData& data) {
  platform::SceneManager::registerScene(kStartScene, [] { buildStart(); });
  platform::SceneManager::registerScene(kMenuScene, [&data] { buildMenuScene(data); });
  platform::SceneManager::registerScene(kLoadingScene, [] { buildLoading(); });
  platform::SceneManager::registerScene(kShipSelectScene, [&data] { buildShipSelect(data); });
  platform::SceneManager::registerScene(kAllLevelsScene, [&data] { buildAllLevels(data); });
}

}  // namespace scenes
