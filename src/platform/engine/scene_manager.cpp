// The process-wide table of scene builders, and the static face of the current world's scenes.
#include "platform/engine/scene_manager.h"

#include <map>

#include "platform/engine/world.h"

namespace platform {

namespace {

// The table is a function-local static, built on first use, so scenes can be registered even
// during static initialization. Builders are kept for the whole process, while loading and scene
// history are passed on to whichever world is current.
std::map<std::string, SceneManager::Builder, std::less<>>& registry() {
  static std::map<std::string, SceneManager::Builder, std::less<>> scenes;
  return scenes;
}

}  // namespace

void SceneManager::registerScene(std::string name, Builder builder) {
  // Registering a name again replaces its builder.
  registry()[std::move(name)] = std::move(builder);
}

bool SceneManager::hasScene(std::string_view name) { return registry().contains(name); }

const SceneManager::Builder* SceneManager::builder(std::string_view name) {
  auto it = registry().find(name);
  // The pointer stays valid as other scenes are added, since map entries do not move.
  return it == registry().end() ? nullptr : &it->second;
}

void SceneManager::loadScene(std::string_view name) { World::current().loadScene(name); }

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(std::string_view name) {
  return World::current().loadSceneAsync(name);
}

const std::string& SceneManager::activeSceneName() { return World::current().activeSceneName(); }

const std::vector<std::string>& SceneManager::history() { return World::current().sceneHistory(); }

}  // namespace platform
