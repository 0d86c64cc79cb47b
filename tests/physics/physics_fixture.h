// A world with a physics world, objects with colliders, and a component that logs contacts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace testing_support {

using Log = std::vector<std::string>;

// Logs "<label> enter <other>", "<label> exit <other>" and "<label> hit <other>".
class ContactLog : public platform::Component {
 public:
  ContactLog(Log& log, std::string label) : log_(log), label_(std::move(label)) {}

  std::function<void(platform::GameObject&)> onEnter, onExit;
  std::vector<platform::Collision> hits;  // copies of what OnCollisionEnter was given

  void OnTriggerEnter(platform::GameObject& other) override {
    log_.push_back(label_ + " enter " + other.name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(platform::GameObject& other) override {
    log_.push_back(label_ + " exit " + other.name());
    if (onExit) onExit(other);
  }
  void OnCollisionEnter(const platform::Collision& collision) override {
    log_.push_back(label_ + " hit " + collision.other.name());
    hits.push_back(collision);
  }

 private:
  Log& log_;
  std::string label_;
};

enum class Body { None, Kinematic, Dynamic };

class PhysicsFixture : public ::testing::Test {
 protected:
  // An object at `position` with a box collider of `size`, optionally a trigger and a body.
  // Dynamic bodies float: no gravity unless a test turns it on.
  platform::GameObject& box(std::string name, platform::Vector3 position,
                            platform::Vector3 size = platform::Vector3(1.0f), bool trigger = false,
                            Body body = Body::None, platform::Transform* parent = nullptr) {
    platform::GameObject& object = world.createObject(std::move(name), parent);
    object.transform().setPosition(position);
    auto& collider = object.addComponent<platform::BoxCollider>();
    collider.setSize(size);
    collider.setIsTrigger(trigger);
    if (body != Body::None) {
      auto& rigidbody = object.addComponent<platform::Rigidbody>();
      rigidbody.setIsKinematic(body == Body::Kinematic);
      rigidbody.setUseGravity(false);
    }
    return object;
  }

  ContactLog& logOn(platform::GameObject& object) {
    return object.addComponent<ContactLog>(log, object.name());
  }

  // Runs `steps` frames of exactly one fixed step each.
  void run(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.step(platform::Time::kFixedDeltaTime);
  }

  Log take() { return std::exchange(log, {}); }

  Log log;
  platform::World world;
  platform::PhysicsWorld physics{world};
};

}  // namespace testing_support
