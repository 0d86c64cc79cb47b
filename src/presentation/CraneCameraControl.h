// The level's swipe camera: follows the boat from behind, turned and raised by dragging a finger,
// and circles the boat after a crash.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace presentation {

class CraneCameraControl : public platform::Component {
 public:
  static constexpr float kLowestHeight = 2.0f;
  static constexpr float kHighestHeight = 10.0f;

  platform::Ref<platform::GameObject> target;  // the boat, tagged "Vehicle"
  float distance = 20.0f;                      // behind the boat
  float height = 6.0f;                         // above the boat, kept within [2, 10]
  float rotationDamping = 3.0f;
  float heightDamping = 2.0f;
  // y: yaw offset in degrees that dragging sideways builds up; x is held at 0.
  platform::Vector3 rotationOffSet{0.0f};
  bool islevelFial = false;  // orbit the boat after a crash

  // Screen pixels, exclusive: a drag may start only inside this band.
  float XTouchSwipeLowerLimit = 0.0f;
  float XTouchSwipeHighrLimit = 0.0f;
  float YTouchSwipeLowerLimit = 0.0f;
  float YTouchSwipeHigherLimit = 0.0f;

  bool isSingleTouch = false;  // a drag is in progress
  platform::Vector2 mv_InitialPos{0.0f};
  float xDiff = 0.0f;
  float yDiff = 0.0f;
  // Drag impulses; each frame they shrink by a tenth and are applied.
  float xOffset = 0.0f;
  float yOffset = 0.0f;
  float mf_FreeHandResponse = 0.1f;              // impulse per pixel of drag
  int degrees = 40;                              // crash orbit, degrees per second
  platform::Vector3 transformEulerAngles{0.0f};  // the camera's angles before the last placement

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

  // Finds the boat tagged "Vehicle" as the target.
  void TargetGet();

 private:
  void SetSwipeBand();
  void ReadDrag();
  void Measure(platform::Vector2 pointer);
  void ApplyImpulses();
  void PlaceCamera();

  int bandWidth_ = 0;  // screen size the band was worked out for
  int bandHeight_ = 0;
};

}  // namespace presentation
