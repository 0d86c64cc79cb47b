// The frame loop, the object lifecycle, destruction and scene switching.
#include "platform/engine/world.h"
#include "platform/engine/scene_announce.h"

#include <algorithm>
#include <cassert>

#include "platform/core/log.h"
#include "platform/engine/input_tap.h"

namespace platform {

namespace {

World* gCurrent = nullptr;

// Background loads report this much progress per frame until they hold at 0.9.
constexpr float kLoadProgressPerFrame = 0.45f;
constexpr float kLoadReadyProgress = 0.9f;

bool runnable(const Component* c) {
  return c->enabled() && !c->gameObject().isDestroyed() && c->gameObject().activeInHierarchy();
}

template <class Call>
void runEach(const std::vector<Component*>& list, Call call) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (runnable(list[i])) call(*list[i]);
  }
}

}  // namespace

World::World() {
  assert(gCurrent == nullptr && "one world at a time");
  gCurrent = this;
}

World::~World() {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& object = *objects_[i];
    if (!object.isDestroyed() && !object.transform().parent()) destroyNow(object);
  }
  objects_.clear();
  sceneValues_.clear();
  gCurrent = nullptr;
}

World& World::current() {
  assert(gCurrent && "no world is running");
  return *gCurrent;
}

bool World::exists() {
  return gCurrent != nullptr;
}

GameObject& World::createObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
  GameObject& object = *owned;
  objects_.push_back(std::move(owned));
  if (parent) object.transform().setParent(parent, false);
  return object;
}

void World::addSystem(EngineSystem& system) {
  systems_.push_back(&system);
}

void World::removeSystem(EngineSystem& system) {
  std::erase(systems_, &system);
}

// ---- lifecycle ----

void World::syncComponent(Component& c) {
  if (batchDepth_ > 0 || c.destroyQueued_) return;
  GameObject& object = c.gameObject();
  if (object.activeInHierarchy() && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  // Awake may have switched things off again.
  const bool shouldRun = object.activeInHierarchy() && c.enabled_ && !c.destroyQueued_;
  if (shouldRun && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_) queueStart(c);
  } else if (!shouldRun && c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void World::syncObjectTree(GameObject& object) {
  // Index loops: callbacks may add components or children.
  for (std::size_t i = 0; i < object.components_.size(); ++i) syncComponent(*object.components_[i]);
  const auto& children = object.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) syncObjectTree(children[i]->gameObject());
}

void World::endBatch() {
  if (--batchDepth_ > 0) return;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& object = *objects_[i];
    if (object.isDestroyed()) continue;
    for (std::size_t k = 0; k < object.components_.size(); ++k) {
      syncComponent(*object.components_[k]);
    }
  }
}

void World::queueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

void World::runPendingStarts() {
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    c->startQueued_ = false;
    if (c->destroyQueued_ || c->started_ || !runnable(c)) continue;
    c->started_ = true;
    for (auto& list : frameLists_) list.push_back(c);
    c->Start();
  }
  startQueue_.clear();
}

// ---- frame ----

void World::step(float unscaledSeconds) {
  unscaledDeltaTime_ = std::clamp(unscaledSeconds, 0.0f, Time::kMaximumDeltaTime);
  // The step as the frame takes it: a stall of seconds is recorded as the longest step.
  InputTap::frame(unscaledDeltaTime_);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  timeSinceLevelLoad_ += deltaTime_;
  ++frameCount_;

  for (EngineSystem* system : systems_) system->beginFrame();

  runPendingStarts();
  fixedAccumulator_ += deltaTime_;
  // The epsilon keeps a frame of exactly one fixed step from losing it to rounding.
  while (fixedAccumulator_ + 1e-7 >= Time::kFixedDeltaTime) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    inFixedStep_ = true;
    runEach(frameList(FrameCallback::FixedUpdate), [](Component& c) { c.FixedUpdate(); });
    for (EngineSystem* system : systems_) system->fixedStep(Time::kFixedDeltaTime);
    inFixedStep_ = false;
  }
  runPendingStarts();

  runEach(frameList(FrameCallback::Update), [](Component& c) { c.Update(); });
  timers_.runDue(time_);
  tweens_.update(deltaTime_);
  runEach(frameList(FrameCallback::LateUpdate), [](Component& c) { c.LateUpdate(); });
  for (GuiPass pass : {GuiPass::Layout, GuiPass::Repaint}) {
    runEach(frameList(FrameCallback::OnGUI), [pass](Component& c) { c.OnGUI(pass); });
  }
  for (EngineSystem* system : systems_) system->render();
  for (EngineSystem* system : systems_) system->endFrame();

  trimFrameLists();
  finishFrame();
}

void World::trimFrameLists() {
  if (!frameListsToTrim_) return;
  frameListsToTrim_ = false;
  for (int k = 0; k < kFrameCallbackCount; ++k) {
    const auto callback = static_cast<FrameCallback>(k);
    std::erase_if(frameList(callback),
                  [callback](const Component* c) { return !c->runsFrameCallback(callback); });
  }
}

// ---- destruction ----

void World::destroy(GameObject& object, float delaySeconds) {
  if (object.isDestroyed()) return;
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back({Ref<GameObject>(object), time_ + delaySeconds});
    return;
  }
  destroyQueue_.push_back(&object);
}

void World::destroy(Component& component) {
  if (component.destroyQueued_) return;
  componentDestroyQueue_.push_back(&component);
}

void World::markDestroyed(GameObject& object) {
  object.destroyQueued_ = true;
  for (auto& c : object.components_) c->destroyQueued_ = true;
  for (Transform* child : object.transform().children()) markDestroyed(child->gameObject());
}

void World::destroyNow(GameObject& root) {
  if (root.isDestroyed()) return;
  // OnDisable for what is running, then OnDestroy for everything that woke, children first.
  std::vector<GameObject*> tree;
  std::vector<GameObject*> pending{&root};
  while (!pending.empty()) {
    GameObject* o = pending.back();
    pending.pop_back();
    tree.push_back(o);
    for (Transform* child : o->transform().children()) pending.push_back(&child->gameObject());
  }
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  markDestroyed(root);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    for (auto& c : (*it)->components_) {
      if (c->awoken_) c->OnDestroy();
    }
  }
  root.transform().detachFromParent();
  purgeNeeded_ = true;
}

void World::purgeDestroyed() {
  if (!purgeNeeded_) return;
  purgeNeeded_ = false;
  for (auto& list : frameLists_) {
    std::erase_if(list, [](const Component* c) { return c->destroyQueued_; });
  }
  std::erase_if(startQueue_, [](Component* c) { return c->destroyQueued_; });
  for (auto& object : objects_) {
    if (object->isDestroyed()) continue;
    std::erase_if(object->components_, [](const auto& c) { return c->destroyQueued_; });
  }
  // Children of a destroyed object are destroyed with it, so no survivor points at a removed one.
  std::erase_if(objects_, [](const auto& o) { return o->isDestroyed(); });
}

void World::finishFrame() {
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
    GameObject* object = d.object.get();
    if (!object || object->isDestroyed()) return true;
    if (d.due > time_ + TimerQueue::kDueTolerance) return false;
    destroyQueue_.push_back(object);
    return true;
  });
  // Destroying may run OnDestroy, which may destroy more: loop until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* o : objects) destroyNow(*o);
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : components) {
      if (c->destroyQueued_) continue;
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      c->destroyQueued_ = true;
      if (c->awoken_) c->OnDestroy();
      purgeNeeded_ = true;
    }
  }
  purgeDestroyed();
  advanceLoads();
}

void World::dontDestroyOnLoad(GameObject& object) {
  object.transform().root().gameObject().persistent_ = true;
}

// ---- search ----

GameObject* World::find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (!o->isDestroyed() && o->activeInHierarchy() && o->name() == name) return o.get();
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (!o->isDestroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (!o->isDestroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  }
  return out;
}

// ---- scenes ----

void World::loadScene(std::string_view name) {
  if (!SceneManager::hasScene(name)) {
    Log::warning("no scene named \"{}\"; staying in \"{}\"", name, activeScene_);
    return;
  }
  pendingScene_ = std::string(name);
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(std::string_view name) {
  auto load = std::make_shared<AsyncLoad>(std::string(name));
  if (!SceneManager::hasScene(name)) {
    Log::warning("no scene named \"{}\" to load in the background", name);
    return load;
  }
  asyncLoads_.push_back(load);
  return load;
}

void World::advanceLoads() {
  if (!pendingScene_.empty()) {
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    // Background loads belonged to the scene being replaced.
    asyncLoads_.clear();
    switchScene(name);
    return;
  }
  for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
    auto load = asyncLoads_[i];
    if (load->progress_ < kLoadReadyProgress) {
      load->progress_ = std::min(kLoadReadyProgress, load->progress_ + kLoadProgressPerFrame);
    } else if (load->allowSceneActivation) {
      asyncLoads_.clear();
      switchScene(load->sceneName_);
      load->progress_ = 1.0f;
      load->done_ = true;
      return;
    }
  }
}

bool World::openScene(std::string_view name) {
  if (!SceneManager::hasScene(name)) {
    Log::warning("no scene named \"{}\"", name);
    return false;
  }
  switchScene(std::string(name));
  return true;
}

void World::switchScene(const std::string& name) {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.isDestroyed() && !o.transform().parent() && !o.persistent()) destroyNow(o);
  }
  purgeDestroyed();
  sceneValues_.clear();
  activeScene_ = name;
  sceneHistory_.push_back(name);
  announceScene(name);
  timeSinceLevelLoad_ = 0.0;
  // A scene starts from the same time state whatever the scene before left: no frame time yet
  // (read by input handled before its first frame) and its fixed steps on its own frames.
  deltaTime_ = 0.0f;
  unscaledDeltaTime_ = 0.0f;
  fixedAccumulator_ = 0.0;
  Log::info("scene \"{}\" opened", name);
  Batch batch(*this);
  if (const auto* builder = SceneManager::builder(name)) (*builder)();
}

}  // namespace platform
