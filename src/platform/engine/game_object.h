// A scene object: name, tag, layer, activity, a transform and its components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/transform.h"

namespace platform {

class World;

class GameObject : public SceneEntity {
 public:
  GameObject(World& world, std::string name, std::uint64_t id);
  ~GameObject() override;

  // Creates an object in the current world, optionally under `parent` (local pose identity).
  static GameObject& create(std::string name, Transform* parent = nullptr);
  // Active objects only, searched in creation order.
  static GameObject* find(std::string_view name);
  static GameObject* findWithTag(std::string_view tag);
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
  // Destroys at the end of the frame, or at the end of the frame in which the delay has passed.
  static void destroy(GameObject& object, float delaySeconds = 0.0f);
  static void destroy(Component& component);
  // Keeps the object's root, and everything under it, alive across scene changes.
  static void dontDestroyOnLoad(GameObject& object);

  World& world() const { return world_; }
  std::uint64_t id() const { return id_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0 to 31

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool isDestroyed() const { return destroyQueued_; }
  bool persistent() const { return persistent_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    attach(std::move(owned));
    return component;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroyQueued_) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroyQueued_) out.push_back(found);
    }
    return out;
  }

  // This object first, then its descendants depth-first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = getComponent<T>()) return found;
    for (Transform* child : transform_.children()) {
      if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }

  template <class T>
  T* getComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent()) {
      if (T* found = t->gameObject().getComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Transform;
  friend class World;
  friend class Component;

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* found : getComponents<T>()) out.push_back(found);
    for (Transform* child : transform_.children()) {
      child->gameObject().collectInChildren<T>(out, includeInactive);
    }
  }

  void attach(std::unique_ptr<Component> component);
  // Recomputes effective activity below this object and runs the matching callbacks.
  void onHierarchyChanged(bool wasActiveInHierarchy);
  void refreshActivity();

  World& world_;
  std::uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool persistent_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
