// Making placed nodes and box volumes.
#include "scenes/all_levels/object_parts.h"

namespace scenes {

platform::GameObject& makeNode(std::string name, platform::Transform* parent,
                               platform::Vector3 position, platform::Vector3 euler) {
  platform::GameObject& node = platform::GameObject::create(std::move(name), parent);
  node.transform().setLocalPosition(position);
  node.transform().setLocalEulerAngles(euler);
  return node;
}

platform::GameObject& makeNode(std::string name, platform::Transform* parent,
                               const PoseData& pose) {
  platform::GameObject& node = makeNode(std::move(name), parent, pose.position, pose.euler);
  node.transform().setLocalScale(pose.scale);
  return node;
}

platform::GameObject& makeBox(std::string name, platform::Transform* parent, const BoxData& box,
                              bool trigger, int layer) {
  platform::GameObject& object =
      makeNode(std::move(name), parent, box.center, {0.0f, box.yaw, 0.0f});
  object.setLayer(layer);
  addBoxCollider(object, platform::Vector3{0.0f}, box.size, trigger);
  return object;
}

platform::BoxCollider& addBoxCollider(platform::GameObject& object, platform::Vector3 center,
                                      platform::Vector3 size, bool trigger) {
  auto& collider = object.addComponent<platform::BoxCollider>();
  collider.setCenter(center);
  collider.setSize(size);
  collider.setIsTrigger(trigger);
  return collider;
}

}  // namespace scenes
