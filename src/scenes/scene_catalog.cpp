// The scene table: each name with the code that builds it.
#include "scenes/scene_catalog.h"

#include <memory>

#include "menus/menu_run.h"
#include "platform/engine/scene_manager.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/ship_select/ship_select_scene.h"

namespace scenes {

void registerScenes(const GameData& data) {
  auto run = std::make_shared<menus::MenuRun>();
  platform::SceneManager::registerScene(kStartScene, [] { buildStart(); });
  platform::SceneManager::registerScene(kMenuScene, [&data, run] { buildMenuScene(data, *run); });
  platform::SceneManager::registerScene(kLoadingScene, [] { buildLoading(); });
  platform::SceneManager::registerScene(kShipSelectScene,
                                        [&data, run] { buildShipSelect(data, *run); });
  platform::SceneManager::registerScene(kAllLevelsScene, [&data] { buildAllLevels(data); });
}

}  // namespace scenes
