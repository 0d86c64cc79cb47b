// Instantiating prefabs inside a lifecycle batch.
#include "platform/engine/prefab.h"

#include "platform/engine/world.h"

namespace platform {

// Both overloads hold a World::Batch from before the builder runs until they return, so here
// parenting and posing also fall inside it.
GameObject* Prefab::instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
  if (!builder_) return nullptr;
  World::Batch batch(World::current());
  GameObject& root = builder_();
  // Parenting comes first, so the pose is set under the final parent.
  if (parent) root.transform().setParent(parent, false);
  root.transform().setPositionAndRotation(position, rotation);
  return &root;
}

GameObject* Prefab::instantiate() const {
  if (!builder_) return nullptr;
  World::Batch batch(World::current());
  return &builder_();
}

}  // namespace platform
