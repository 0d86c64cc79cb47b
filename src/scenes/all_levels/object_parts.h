// Small makers of scene objects: placed nodes, box volumes and solid or trigger boxes.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "scenes/data/shapes.h"

namespace scenes {

// An object at a local position and Euler rotation (degrees) under `parent`.
platform::GameObject& makeNode(std::string name, platform::Transform* parent,
                               platform::Vector3 position, platform::Vector3 euler = {});
platform::GameObject& makeNode(std::string name, platform::Transform* parent, const PoseData& pose);

// An object placed at the box's centre, turned by its yaw, with a box collider of its size.
platform::GameObject& makeBox(std::string name, platform::Transform* parent, const BoxData& box,
                              bool trigger, int layer);

platform::BoxCollider& addBoxCollider(platform::GameObject& object, platform::Vector3 center,
                                      platform::Vector3 size, bool trigger);

}  // namespace scenes
