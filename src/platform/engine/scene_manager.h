// Scene switching by name: builders registered per scene, immediate or background loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A background load: progress runs to 0.9 and holds there until activation is allowed.
class AsyncLoad {
 public:
  explicit AsyncLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  const std::string& sceneName() const { return sceneName_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class World;
  std::string sceneName_;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Registers the code that builds a scene; it creates the scene's objects in the current world.
  static void registerScene(std::string name, Builder builder);
  static bool hasScene(std::string_view name);
  static const Builder* builder(std::string_view name);
  // Replaces the current scene at the end of this frame.
  static void loadScene(std::string_view name);
  // Builds the scene in the background; it replaces the current one once allowed and ready.
  static std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  static const std::string& activeSceneName();
  // Every scene opened, in order.
  static const std::vector<std::string>& history();
};

}  // namespace platform
