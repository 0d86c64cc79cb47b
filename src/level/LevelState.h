// The shared fields of one level: made with the level scene, handed to its components, and gone
// with it, so every level starts from a fresh one.
#pragma once

#include "level/replay/run_recorder.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace level {

class GameManager;
class GearSystem;
class PassengersInOut;
class ShipResponse;
class TimeManager;
class CharsDisplay;
class PathGlowOn;
class Path_Follow;

struct LevelState {
  // The camera views by number, as camviewvalue holds them.
  static constexpr int kTopView = 1;
  static constexpr int kBowView = 2;
  static constexpr int kSecondTopView = 3;
  static constexpr int kDoorView = 4;
  static constexpr int kBackView = 5;

  // The level controller's.
  int PresentLevel = 0;  // 1-based
  int targetRing = 0;
  bool Is_GameStart = false;  // the level clock may run
  bool Is_DriveStart = false;
  bool AllStarsCollected = false;
  int TOTALSCORE = 0;  // mirrors the stored "TIDERUNNER"
  int LEVELSCORE = 0;
  int BONUSSCORE = 0;
  // The AI ship the boat last crashed into.
  platform::Ref<platform::GameObject> AI_Ship;

  // The level clock's.
  float guiTime = 0.0f;     // clock units left
  bool timerfalse = false;  // the clock has run out

  // The drive model's. Speed value in [-1, 1]: 1 full ahead, -1 full astern.
  float mSpeed = 0.0f;
  float mTargetSpeed = 0.0f;
  // The throttle lock: while set the throttle is ignored and the boat brakes.
  bool shallowWater = false;
  int mi_gearValue = 2;
  bool Is_Back = false;  // the stern is inside a border

  // Docking and hazards.
  bool IsHit = false;     // a crash has happened in this level
  bool ClimbUP = false;   // passengers board at the next door opening
  bool DropDown = false;  // passengers leave at the next door opening
  bool pickedUp = false;  // the passengers have been called aboard at the pickup pier

  // The figures' animation flags: a call on any figure switches every figure.
  bool walk = false;
  bool idle = false;
  bool run = false;

  // The camera view in use, as the cameras number them.
  int camviewvalue = 0;

  // The continue checkpoint: the boat and the pose a continue puts it back at; updated at spawn
  // and at every ring.
  platform::Ref<platform::GameObject> Ship;
  platform::Vector3 ShipPosi{0.0f, 0.0f, 0.0f};
  platform::Quaternion ShipRot{1.0f, 0.0f, 0.0f, 0.0f};

  // The level's controllers, each set when it wakes.
  platform::Ref<GameManager> gameManager;
  platform::Ref<TimeManager> clock;
  platform::Ref<GearSystem> gear;
  platform::Ref<ShipResponse> shipResponse;
  platform::Ref<PassengersInOut> passengers;
  platform::Ref<CharsDisplay> pilot;
  platform::Ref<PathGlowOn> guidePath;
  platform::Ref<Path_Follow> guideProgress;

  // This run of the level, from its first frame to its win.
  RunRecorder recorder;
};

}  // namespace level
