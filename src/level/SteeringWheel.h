// The on-screen steering wheel: turns under the finger and springs back; it does not steer.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/rect_transform.h"

namespace level {

class SteeringWheel : public platform::Component {
 public:
  platform::Ref<platform::GameObject> UI_Element;  // the wheel image
  platform::Ref<platform::RectTransform> rectT;
  platform::Vector2 centerPoint{0.0f, 0.0f};  // screen pixels
  float maximumSteeringAngle = 700.0f;        // degrees
  float wheelReleasedSpeed = 300.0f;          // degrees per second
  float wheelAngle = 0.0f;                    // degrees, positive clockwise
  float wheelPrevAngle = 0.0f;
  bool wheelBeingHeld = false;

  float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
  float GetAngle() const { return wheelAngle; }

  void Start() override;
  void Update() override;

  void PressEvent(const platform::PointerEvent& event);
  void DragEvent(const platform::PointerEvent& event);
  void ReleaseEvent(const platform::PointerEvent& event);
};

}  // namespace level
