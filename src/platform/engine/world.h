// The running game world: objects, the frame loop, time, timed steps, tweens and scenes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/timer_queue.h"
#include "platform/engine/tween.h"

namespace platform {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that static helpers (Time, GameObject::find, SceneManager...) act on.
  static World& current();
  static bool exists();

  GameObject& createObject(std::string name, Transform* parent = nullptr);

  // Runs one frame of `unscaledSeconds`: input, fixed steps, Update, timed steps, tweens,
  // LateUpdate, two GUI passes, render, then end-of-frame destruction and scene switches.
  void step(float unscaledSeconds);

  // Opens a scene now, replacing the current one (used for the first scene).
  bool openScene(std::string_view name);

  // While a batch is open, new and re-activated objects wait to be woken until it closes,
  // so a builder can make a whole tree before any Awake looks for its parts.
  class Batch {
   public:
    explicit Batch(World& world) : world_(world) { ++world_.batchDepth_; }
    ~Batch() { world_.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    World& world_;
  };

  void addSystem(EngineSystem& system);
  void removeSystem(EngineSystem& system);

  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  void destroy(GameObject& object, float delaySeconds = 0.0f);
  void destroy(Component& component);
  void dontDestroyOnLoad(GameObject& object);

  TimerQueue& timers() { return timers_; }
  TweenRunner& tweens() { return tweens_; }

  // Time.
  float deltaTime() const { return inFixedStep_ ? Time::kFixedDeltaTime : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double timeSinceLevelLoad() const { return timeSinceLevelLoad_; }
  std::uint64_t frameCount() const { return frameCount_; }

  // Scenes.
  void loadScene(std::string_view name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  const std::vector<std::string>& sceneHistory() const { return sceneHistory_; }

  // A value that lives as long as the open scene: it is freed after the scene's objects, when
  // the next scene replaces it. One value of each type per scene.
  template <class T, class... Args>
  T& makeSceneValue(Args&&... args) {
    auto value = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *value;
    sceneValues_[std::type_index(typeid(T))] = std::move(value);
    return ref;
  }
  // The open scene's value of type T, or nullptr.
  template <class T>
  T* sceneValue() const {
    const auto found = sceneValues_.find(std::type_index(typeid(T)));
    return found == sceneValues_.end() ? nullptr : static_cast<T*>(found->second.get());
  }

 private:
  friend class GameObject;
  friend class Component;

  void syncComponent(Component& component);
  void syncObjectTree(GameObject& object);
  void endBatch();
  void runPendingStarts();
  void queueStart(Component& component);
  void markDestroyed(GameObject& object);
  void destroyNow(GameObject& root);
  void finishFrame();
  void advanceLoads();
  void switchScene(const std::string& name);
  void purgeDestroyed();
  std::vector<Component*>& frameList(FrameCallback callback) {
    return frameLists_[static_cast<std::size_t>(callback)];
  }
  void trimFrameLists();

  std::vector<std::unique_ptr<GameObject>> objects_;
  // The started components, in the order they started, for each frame callback they override.
  std::array<std::vector<Component*>, kFrameCallbackCount> frameLists_;
  bool frameListsToTrim_ = false;
  std::vector<Component*> startQueue_;
  std::vector<EngineSystem*> systems_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  bool purgeNeeded_ = false;
  int batchDepth_ = 0;
  std::uint64_t nextId_ = 1;

  TimerQueue timers_;
  TweenRunner tweens_;

  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double timeSinceLevelLoad_ = 0.0;
  double fixedAccumulator_ = 0.0;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;

  std::string activeScene_;
  std::vector<std::string> sceneHistory_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> sceneValues_;
};

}  // namespace platform
