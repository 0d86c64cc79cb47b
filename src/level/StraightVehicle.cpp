// The shuttle eases toward the end it heads for, and never quite reaches it.
#include "level/StraightVehicle.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace level {

namespace {

constexpr float kEaseRate = 0.15f;  // share of the remaining way per second
const platform::Vector3 kHeadingBack{270.0f, 0.0f, 0.0f};
const platform::Vector3 kHeadingOut{270.0f, 180.0f, 0.0f};

}  // namespace

void StraightVehicle::Start() {
  if (const platform::GameObject* start = initialPosition.get()) {
    transform().setPosition(start->transform().position());
  }
  GO = false;
}

void StraightVehicle::Update() {
  transform().setLocalEulerAngles(GO ? kHeadingBack : kHeadingOut);
  const platform::GameObject* target = GO ? initialPosition.get() : finalPosition.get();
  if (!target) return;
  const float share = std::clamp(kEaseRate * platform::Time::deltaTime(), 0.0f, 1.0f);
  transform().setLocalPosition(
      glm::mix(transform().localPosition(), target->transform().localPosition(), share));
}

void StraightVehicle::OnTriggerEnter(platform::GameObject& other) {
  if (other.compareTag("Wp1")) GO = false;
  if (other.compareTag("Wp2")) GO = true;
}

}  // namespace level
