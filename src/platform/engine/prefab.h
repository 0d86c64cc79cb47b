// A template of an object tree, made anew each time it is instantiated.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace platform {

class Prefab {
 public:
  // The builder makes the tree's root (and everything under it) in the current world.
  using Builder = std::function<GameObject&()>;

  Prefab() = default;
  Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

  const std::string& name() const { return name_; }
  bool valid() const { return static_cast<bool>(builder_); }

  // Builds a fresh copy at a world pose; its components wake once the whole tree exists.
  // nullptr when the prefab is empty.
  GameObject* instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
  GameObject* instantiate() const;

 private:
  std::string name_;
  Builder builder_;
};

}  // namespace platform
