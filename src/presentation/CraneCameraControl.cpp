// The swipe camera's frame: drag input, decaying impulses, then follow or crash orbit.
#include "presentation/CraneCameraControl.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/screen.h"
#include "presentation/camera_smoothing.h"

namespace presentation {

using platform::Input;
using platform::Touch;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kImpulseKeep = 0.9f;      // share of a drag impulse left after each frame
constexpr float kMovementFloor = 0.001f;  // pixels; less leaves the last impulse in place
constexpr float kLookAboveBoat = 1.2f;    // along the boat's up direction

}  // namespace

void CraneCameraControl::Awake() {
  islevelFial = false;
  SetSwipeBand();
}

void CraneCameraControl::Start() {
  TargetGet();
}

void CraneCameraControl::OnEnable() {
  // The view camera may have left the camera riding on one of the boat's anchors.
  transform().setParent(nullptr, true);
}

void CraneCameraControl::TargetGet() {
  target = platform::GameObject::findWithTag("Vehicle");
}

void CraneCameraControl::SetSwipeBand() {
  bandWidth_ = platform::Screen::width();
  bandHeight_ = platform::Screen::height();
  const auto w = static_cast<float>(bandWidth_);
  const auto h = static_cast<float>(bandHeight_);
  XTouchSwipeLowerLimit = w / 3.0f;
  XTouchSwipeHighrLimit = w - 0.5f * w;
  YTouchSwipeLowerLimit = h * 0.125f;
  YTouchSwipeHigherLimit = h - h / 10.0f;
}

void CraneCameraControl::LateUpdate() {
  // A resized window moves the band with it.
  if (platform::Screen::width() != bandWidth_ || platform::Screen::height() != bandHeight_) {
    SetSwipeBand();
  }
  ReadDrag();
  ApplyImpulses();
  PlaceCamera();
}

void CraneCameraControl::ReadDrag() {
  if (Input::touchCount() != 1) {
    isSingleTouch = false;
    return;
  }
  const Touch& touch = Input::getTouch(0);
  const Vector2 p = touch.position;
  const bool inBand = p.x > XTouchSwipeLowerLimit && p.x < XTouchSwipeHighrLimit &&
                      p.y > YTouchSwipeLowerLimit && p.y < YTouchSwipeHigherLimit;
  if (touch.phase == Touch::Phase::Began && inBand) {
    mv_InitialPos = p;
    isSingleTouch = true;
    Measure(p);
  } else if (touch.phase == Touch::Phase::Ended) {
    isSingleTouch = false;
  } else if (isSingleTouch) {
    Measure(p);
  }
}

void CraneCameraControl::Measure(Vector2 pointer) {
  xDiff = pointer.x - mv_InitialPos.x;
  yDiff = pointer.y - mv_InitialPos.y;
  mv_InitialPos = pointer;
  if (std::abs(xDiff) > kMovementFloor) xOffset = xDiff * mf_FreeHandResponse;
  if (std::abs(yDiff) > kMovementFloor) yOffset = yDiff * mf_FreeHandResponse;
}

void CraneCameraControl::ApplyImpulses() {
  xOffset *= kImpulseKeep;
  yOffset *= kImpulseKeep;
  rotationOffSet.y -= xOffset;
  rotationOffSet.x = 0.0f;
  height = std::clamp(height - yOffset, kLowestHeight, kHighestHeight);
}

void CraneCameraControl::PlaceCamera() {
  const platform::GameObject* boat = target.get();
  if (!boat) return;
  const float dt = platform::Time::deltaTime();
  platform::Transform& cam = transform();
  const platform::Transform& ship = boat->transform();
  const Vector3 boatPosition = ship.position();
  if (islevelFial) {
    cam.rotateAround(boatPosition, platform::kUp, static_cast<float>(degrees) * dt);
    cam.lookAt(boatPosition);
    return;
  }
  const float wantedYaw = ship.eulerAngles().y - rotationOffSet.y;
  transformEulerAngles = cam.eulerAngles();
  const float yaw = presentation::dampYaw(transformEulerAngles.y, wantedYaw,
                                          presentation::followShare(rotationDamping, dt));
  const float h = cam.position().y;
  Vector3 position = boatPosition + glm::angleAxis(glm::radians(yaw), platform::kUp) *
                                        Vector3(0.0f, 0.0f, -distance);
  position.y = h + (boatPosition.y + height - h) * presentation::followShare(heightDamping, dt);
  cam.setPosition(position);
  cam.lookAt(boatPosition + kLookAboveBoat * ship.up());
}

}  // namespace presentation
