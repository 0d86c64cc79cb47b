// A small ferry level for tests: the level scene with physics, a boat with docking sensors and a
// door, two piers with docking areas and figures, a ring, and the sounds and fade they use.
#pragma once

#include <string>
#include <vector>

#include "level/CharacterAnimator.h"
#include "level/ParkAtDrop.h"
#include "level/ParkAtPickUp.h"
#include "level/PassengersInOut.h"
#include "level/PathGlowOn.h"
#include "level/Path_Follow.h"
#include "level/ShipBobble.h"
#include "level/ShipResponse.h"
#include "level_scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"

namespace level_test {

// Along +z from the spawn point: pickup area, ring, drop area.
inline constexpr float kPickupZ = 200.0f;
inline constexpr float kRingZ = 250.0f;
inline constexpr float kDropZ = 300.0f;
inline constexpr float kAreaLength = 26.0f;
inline constexpr float kSensorOffset = 4.45f;  // bow and stern sensors from the boat's middle
inline const platform::Vector3 kLane{630.9f, 124.0f, 0.0f};

inline platform::Vector3 onLane(float z) {
  return {kLane.x, kLane.y, z};
}

inline platform::GameObject& box(const std::string& name, platform::Transform* parent,
                                 platform::Vector3 localPosition, platform::Vector3 size,
                                 bool trigger) {
  platform::GameObject& object = platform::GameObject::create(name, parent);
  object.transform().setLocalPosition(localPosition);
  auto& collider = object.addComponent<platform::BoxCollider>();
  collider.setSize(size);
  collider.setIsTrigger(trigger);
  return object;
}

// The ferry: hull, bow and stern sensors, a rocking "Bobble" with the door and three seats.
inline platform::GameObject& buildFerry(level::LevelState& state) {
  platform::GameObject& boat = buildBoat(state);
  boat.setName("Ferry");
  boat.getComponent<platform::Rigidbody>()->setConstraints(
      platform::RigidbodyConstraints::FreezeAll);
  boat.addComponent<platform::BoxCollider>().setSize({3.0f, 2.6f, 10.0f});
  boat.addComponent<level::ShipResponse>(state).Yellow_Stars = platform::Prefab(
      "Yellow_Stars",
      []() -> platform::GameObject& { return platform::GameObject::create("Yellow_Stars"); });
  boat.addComponent<level::Path_Follow>(state);
  box("ShipFront", &boat.transform(), {0.0f, 0.0f, kSensorOffset}, platform::Vector3{1.2f}, true);
  box("ShipBack", &boat.transform(), {0.0f, 0.0f, -kSensorOffset}, platform::Vector3{1.2f}, true);
  platform::GameObject& bobble = platform::GameObject::create("Bobble", &boat.transform());
  bobble.addComponent<level::ShipBobble>();
  platform::GameObject& mount = platform::GameObject::create("DoorMount", &bobble.transform());
  platform::GameObject& frame = platform::GameObject::create("DoorSetup", &mount.transform());
  frame.transform().setLocalPosition({-1.37f, 1.52f, -11.96f});
  frame.transform().setLocalScale({1.0f, 0.76f, 1.0f});
  platform::GameObject& panel = platform::GameObject::create("DoorScale", &mount.transform());
  panel.transform().setLocalPosition({-1.36f, 0.74f, -12.0f});
  panel.setActive(false);
  for (int i = 1; i <= 3; ++i) {
    platform::GameObject::create("Seated_" + std::to_string(i), &bobble.transform())
        .setTag("BoatChar");
  }
  return boat;
}

class FerryScene : public LevelScene {
 public:
  explicit FerryScene(int level = 1, int passengers = 3, int leavingFigures = 2)
      : LevelScene(level) {
    platform::World::Batch batch(world);
    // The level scene's plain boat has no sensors or door: spawn the ferry in its place.
    platform::GameObject& plain = LevelScene::boat();
    plain.setActive(false);
    platform::GameObject::destroy(plain);
    manager->shipTemplates[0] = platform::Prefab(
        "Ferry", [this]() -> platform::GameObject& { return buildFerry(state()); });
    manager->ShipSelectedCall();
    build(passengers, leavingFigures);
  }

  // Steps one frame of one fixed step.
  void step() { world.step(platform::Time::kFixedDeltaTime); }
  // Steps until `seconds` of game time have passed since `mark()`.
  void runUntil(float seconds) {
    while (world.time() + 1e-4 < mark_ + seconds) step();
  }
  void mark() { mark_ = world.time(); }

  // Places the boat so that its middle is at `z` on the lane, heading +z, and lets physics see it.
  void moveBoatTo(float z) {
    boat().transform().setPositionAndRotation(onLane(z), {1.0f, 0.0f, 0.0f, 0.0f});
    step();
  }
  // Moves the boat fully into the area around `areaZ` and marks the docking frame.
  void dockAt(float areaZ) {
    moveBoatTo(areaZ);
    mark();
  }

  bool frozen() const { return boat().getComponent<platform::Rigidbody>()->isKinematic(); }
  bool steeringShown() const { return shown(manager->mySteer_Slider.front()); }
  platform::GameObject& door(const char* name) const {
    return boat().transform().findDeep(name)->gameObject();
  }

  platform::PhysicsWorld physics{world};
  platform::GameObject* pickupArea = nullptr;
  platform::GameObject* dropArea = nullptr;
  platform::GameObject* ring = nullptr;
  platform::GameObject* pickInPos = nullptr;
  platform::GameObject* dropPos = nullptr;
  platform::GameObject* fade = nullptr;
  std::vector<platform::GameObject*> passengers;
  std::vector<platform::GameObject*> leaving;
  std::vector<platform::AudioSource*> sounds;

 private:
  void build(int passengerCount, int leavingCount) {
    for (const char* name : {"Star_BGS", "Door_BGS", "Park_BGS", "Hit_BGS"}) {
      sounds.push_back(&platform::GameObject::create(name).addComponent<platform::AudioSource>());
    }
    fade = &platform::GameObject::create("Fade");
    fade->setTag("FadeImage");
    fade->addComponent<platform::Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
    platform::GameObject::create("Passengers").addComponent<level::PassengersInOut>(state());

    const platform::Vector3 areaSize{13.0f, 6.0f, kAreaLength};
    pickupArea = &box("PickupArea", nullptr, onLane(kPickupZ), areaSize, true);
    pickupArea->addComponent<level::ParkAtPickUp>(state());
    dropArea = &box("DropArea", nullptr, onLane(kDropZ), areaSize, true);
    dropArea->addComponent<level::ParkAtDrop>(state());

    pickInPos = &platform::GameObject::create("PickInPos");
    pickInPos->setTag("PickInPos");
    pickInPos->transform().setPosition(onLane(kPickupZ) + platform::Vector3{-3.0f, 1.6f, 0.0f});
    for (int i = 0; i < passengerCount; ++i) {
      platform::GameObject& figure = platform::GameObject::create("Passenger_" + std::to_string(i));
      figure.setTag("Passenger");
      figure.transform().setPosition(pickInPos->transform().position() +
                                     platform::Vector3{-4.0f, 0.0f, 1.5f * static_cast<float>(i)});
      passengers.push_back(&figure);
    }
    dropPos = &platform::GameObject::create("DropPos");
    dropPos->setTag("DropPos");
    dropPos->transform().setPosition(onLane(kDropZ) + platform::Vector3{-10.0f, 1.6f, 0.0f});
    for (int i = 0; i < leavingCount; ++i) {
      platform::GameObject& figure = platform::GameObject::create("DropChar_" + std::to_string(i));
      figure.setTag("DropChar");
      figure.transform().setPosition(onLane(kDropZ) + platform::Vector3{-3.0f, 1.6f, 0.0f});
      leaving.push_back(&figure);
    }

    platform::GameObject& post = platform::GameObject::create("RingPost");
    post.transform().setPosition(onLane(kRingZ));
    ring = &box("Ring_1", &post.transform(), platform::Vector3{0.0f}, {8.0f, 8.0f, 2.0f}, true);
    ring->setTag("Ring");
  }

  double mark_ = 0.0;
};

}  // namespace level_test
