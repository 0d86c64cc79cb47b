// Scene objects: activity, components and the static search and destroy helpers.
#include "platform/engine/game_object.h"

#include "platform/core/log.h"
#include "platform/engine/world.h"

namespace platform {

// Creation and searches go to the current world, while destruction goes to the world the object or
// component belongs to. Activity is cached in activeInHierarchy_: a change refreshes the whole
// subtree first, and the world is told only if this object's effective state differs from before.
GameObject::GameObject(World& world, std::string name, std::uint64_t id)
    : world_(world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, Transform* parent) {
  return World::current().createObject(std::move(name), parent);
}

GameObject* GameObject::find(std::string_view name) { return World::current().find(name); }

GameObject* GameObject::findWithTag(std::string_view tag) {
  return World::current().findWithTag(tag);
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  return World::current().findAllWithTag(tag);
}

void GameObject::destroy(GameObject& object, float delaySeconds) {
  object.world_.destroy(object, delaySeconds);
}

void GameObject::destroy(Component& component) { component.world().destroy(component); }

void GameObject::dontDestroyOnLoad(GameObject& object) { object.world_.dontDestroyOnLoad(object); }

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::warning("layer {} of \"{}\" is outside 0-31; kept at {}", layer, name_, layer_);
    return;
  }
  layer_ = layer;
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_ || destroyQueued_) return;
  // Taken before the refresh overwrites it, for onHierarchyChanged to compare against.
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  onHierarchyChanged(was);
}

// Works from the top down, because each child reads its parent's cached flag. An object with
// activeSelf_ true under an inactive parent comes out inactive.
void GameObject::refreshActivity() {
  const Transform* parent = transform_.parent();
  activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  for (Transform* child : transform_.children()) child->gameObject().refreshActivity();
}

void GameObject::onHierarchyChanged(bool wasActiveInHierarchy) {
  refreshActivity();
  // Switching on an object under an inactive parent changes only activeSelf_, so nothing is
  // synced.
  if (activeInHierarchy_ != wasActiveInHierarchy) world_.syncObjectTree(*this);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  // Owner and transform are set only here, so a component's constructor must not use gameObject(),
  // transform() or world().
  component->owner_ = this;
  component->transform_ = &transform_;
  Component& c = *component;
  components_.push_back(std::move(component));
  world_.syncComponent(c);
}

}  // namespace platform
