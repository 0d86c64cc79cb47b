// The steering wheel's pointer handling, limits and spring back.
#include "level/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/controls.h"

namespace level {

namespace {

constexpr float kDeadZonePixels = 20.0f;  // drags this close to the hub do not turn the wheel
constexpr float kAngleTolerance = 1e-6f;

// Unsigned angle in degrees between screen up and `offset`, 0 to 180.
float angleFromUp(platform::Vector2 offset) {
  const float length = glm::length(offset);
  if (length < 1e-15f) return 0.0f;
  const float cosine =
      std::clamp(glm::dot(offset / length, platform::Vector2{0.0f, 1.0f}), -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

}  // namespace

void SteeringWheel::Start() {
  platform::GameObject* wheel = UI_Element.get();
  if (!wheel) {
    Log::warning("steering wheel \"{}\" has no wheel image", gameObject().name());
    return;
  }
  rectT = wheel->getComponent<platform::RectTransform>();
  auto* events = wheel->getComponent<platform::EventTrigger>();
  if (!events) events = &wheel->addComponent<platform::EventTrigger>();
  events->onPointerDown.addListener([this](const platform::PointerEvent& e) { PressEvent(e); });
  events->onDrag.addListener([this](const platform::PointerEvent& e) { DragEvent(e); });
  events->onPointerUp.addListener([this](const platform::PointerEvent& e) { ReleaseEvent(e); });
  if (const platform::RectTransform* rect = rectT.get()) centerPoint = rect->screenRect().center();
}

void SteeringWheel::PressEvent(const platform::PointerEvent& event) {
  wheelBeingHeld = true;
  wheelPrevAngle = angleFromUp(event.position - centerPoint);
}

void SteeringWheel::DragEvent(const platform::PointerEvent& event) {
  const platform::Vector2 offset = event.position - centerPoint;
  const float angle = angleFromUp(offset);
  if (glm::length(offset) > kDeadZonePixels) {
    // The angle from up is unsigned: on the left half, a growing angle turns anticlockwise.
    wheelAngle +=
        event.position.x > centerPoint.x ? angle - wheelPrevAngle : wheelPrevAngle - angle;
    wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  }
  wheelPrevAngle = angle;
}

void SteeringWheel::ReleaseEvent(const platform::PointerEvent& event) {
  DragEvent(event);
  wheelBeingHeld = false;
}

void SteeringWheel::Update() {
  if (!wheelBeingHeld && std::abs(wheelAngle) > kAngleTolerance) {
    const float step = wheelReleasedSpeed * platform::Time::deltaTime();
    wheelAngle = std::abs(wheelAngle) <= step ? 0.0f : wheelAngle - std::copysign(step, wheelAngle);
  }
  if (platform::GameObject* wheel = UI_Element.get()) {
    wheel->transform().setLocalEulerAngles({0.0f, 0.0f, -wheelAngle});
  }
}

}  // namespace level
