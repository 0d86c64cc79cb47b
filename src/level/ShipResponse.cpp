// Rings, AI ship contact and the drop zone; the door cycle that boarding and leaving run through.
#include "level/ShipResponse.h"

#include "level/GameManager.h"
#include "level/PassengersInOut.h"
#include "level/ShipController.h"
#include "level/Trig_LC.h"
#include "level/boat_hold.h"
#include "level/level_sounds.h"
#include "platform/engine/tween_facade.h"
#include "widgets/visibility.h"

namespace level {

using platform::Ease;
using platform::GameObject;
using platform::Tween;
using platform::Vector3;

namespace {

// Door poses in the door objects' parent frame.
const Vector3 kFrameBoarding{-1.56f, 1.52f, -14.75f};
const Vector3 kFrameLeaving{-1.68f, 1.55f, -14.75f};
const Vector3 kFrameClosed{-1.37f, 1.52f, -11.96f};
const Vector3 kPanelClosed{-1.36f, 0.74f, -12.0f};
constexpr float kFrameOpenHeight = 0.76f;
constexpr float kPanelClosedTilt = -1.0f;  // degrees about z
constexpr float kDoorSeconds = 0.7f;
constexpr float kPanelTurnSeconds = 0.75f;

constexpr float kDoorOpenDelay = 1.0f;
constexpr float kDropZoneDoorDelay = 0.2f;
constexpr float kDoorSoundDelay = 1.0f;
constexpr float kDoorCloseDelay = 5.5f;
constexpr float kReleaseDelay = 0.8f;
constexpr float kWinDelay = 5.0f;
constexpr float kDoorVolume = 0.75f;

constexpr float kRingRise = 5.0f;
constexpr float kRingRiseSeconds = 2.5f;
constexpr float kRingRiseDelay = 0.3f;
constexpr float kRingLifetime = 0.5f;
constexpr float kSparkleLifetime = 0.5f;

GameObject* findOnBoat(GameObject& boat, std::string_view name) {
  platform::Transform* found = boat.transform().findDeep(name);
  return found ? &found->gameObject() : nullptr;
}

}  // namespace

ShipResponse::ShipResponse(LevelState& state) : LevelPart(state) {
  bindOperation("DoorOpen", [this] { DoorOpen(); });
  bindOperation("DoorSound", [this] { DoorSound(); });
  bindOperation("DoorClose", [this] { DoorClose(); });
  bindOperation("Move_ship", [this] { Move_ship(); });
  bindOperation("Call_LevelWin", [this] { Call_LevelWin(); });
}

void ShipResponse::Awake() {
  state_.shipResponse = this;
  if (!DoorSetup) DoorSetup = findOnBoat(gameObject(), "DoorSetup");
  if (!DoorScale) DoorScale = findOnBoat(gameObject(), "DoorScale");
  if (!Bobble) Bobble = findOnBoat(gameObject(), "Bobble");
}

void ShipResponse::Start() {
  Star_BGS = findSound("Star_BGS");
  Door_BGS = findSound("Door_BGS");
  Park_BGS = findSound("Park_BGS");
}

// The door view while the door is open; the swipe camera once the boat may move.
void ShipResponse::doorCamera(bool open) {
  if (GameManager* manager = state_.gameManager.get()) manager->onDoorView.invoke(open);
}

void ShipResponse::OnTriggerEnter(GameObject& other) {
  if (other.compareTag("AI_SHIP")) {
    if (GameManager* manager = state_.gameManager.get()) manager->LevelFail();
  } else if (other.compareTag("PICKUP")) {
    // The pickup pier's docking area does the work.
  } else if (other.compareTag("DROP")) {
    // Before the pickup nobody is aboard to leave, and the clock has not started.
    if (!state_.pickedUp) return;
    state_.DropDown = true;
    doorCamera(true);
    Invoke("DoorOpen", kDropZoneDoorDelay);
  } else if (other.compareTag("Ring")) {
    CollectRing(other);
  }
}

void ShipResponse::CollectRing(GameObject& ring) {
  // Retagged so that a second pass through the same ring does not count.
  ring.setTag("Star");
  state_.ShipPosi = transform().position();
  state_.ShipRot = transform().rotation();
  if (GameManager* manager = state_.gameManager.get()) manager->CheckLevelComplete();
  Tween::moveLocalTo(ring, platform::Axes::Y, kRingRise, kRingRiseSeconds)
      .setDelay(kRingRiseDelay)
      .setEase(Ease::Linear);
  GameObject::destroy(ring, kRingLifetime);
  playSound(Star_BGS);
  const platform::Quaternion noRotation{1.0f, 0.0f, 0.0f, 0.0f};
  if (GameObject* sparkle = Yellow_Stars.instantiate(ring.transform().position(), noRotation)) {
    GameObject::destroy(*sparkle, kSparkleLifetime);
  }
}

void ShipResponse::Call_PassengersToClimb() {
  state_.pickedUp = true;
  state_.ClimbUP = true;
  doorCamera(true);
  if (GameObject* frame = DoorSetup.get()) {
    Tween::moveLocalTo(*frame, kFrameBoarding, kDoorSeconds).setEase(Ease::Linear);
  }
  Invoke("DoorOpen", kDoorOpenDelay);
}

void ShipResponse::Call_PassengersToDrop() {
  playSound(Park_BGS);
  state_.DropDown = true;
  doorCamera(true);
  if (GameObject* frame = DoorSetup.get()) {
    Tween::scaleTo(*frame, platform::Axes::Y, kFrameOpenHeight, 0.0f)
        .setDelay(0.5f)
        .setEase(Ease::Linear);
    Tween::moveLocalTo(*frame, kFrameLeaving, kDoorSeconds).setEase(Ease::Linear);
  }
  Invoke("DoorOpen", kDoorOpenDelay);
  Invoke("Call_LevelWin", kWinDelay);
}

void ShipResponse::DoorOpen() {
  state_.shallowWater = true;
  widgets::setShown(DoorScale, true);
  if (PassengersInOut* passengers = state_.passengers.get()) {
    if (state_.ClimbUP) {
      passengers->GoIntoShip();
      state_.ClimbUP = false;
    } else if (state_.DropDown) {
      passengers->BackFromShip();
      state_.DropDown = false;
    }
  }
  state_.camviewvalue = LevelState::kDoorView;
  Invoke("DoorClose", kDoorCloseDelay);
  Invoke("DoorSound", kDoorSoundDelay);
}

void ShipResponse::DoorSound() {
  if (platform::AudioSource* sound = Door_BGS.get()) {
    sound->play();
    Tween::volumeTo(*sound, kDoorVolume, 1.0f);
  }
}

void ShipResponse::DoorClose() {
  // The panel swings back while it is hidden, ready for the next opening.
  widgets::setShown(DoorScale, false);
  if (GameObject* panel = DoorScale.get()) {
    Tween::rotateLocalTo(*panel, platform::Axes::Z, kPanelClosedTilt, kPanelTurnSeconds)
        .setEase(Ease::Linear);
    Tween::moveLocalTo(*panel, kPanelClosed, kDoorSeconds).setDelay(1.0f).setEase(Ease::Linear);
  }
  if (GameObject* frame = DoorSetup.get()) {
    Tween::moveLocalTo(*frame, kFrameClosed, kDoorSeconds).setDelay(1.0f).setEase(Ease::Linear);
    Tween::scaleTo(*frame, platform::Axes::Y, 0.0f, kDoorSeconds)
        .setDelay(1.5f)
        .setEase(Ease::Linear);
  }
  setFrozen(&gameObject(), false);
  setBobbing(Bobble, true);
  Invoke("Move_ship", kReleaseDelay);
}

void ShipResponse::Move_ship() {
  state_.shallowWater = false;
  doorCamera(false);
  if (GameManager* manager = state_.gameManager.get()) {
    manager->MyCarGui_Come();
    manager->onReleased.invoke();
  }
}

void ShipResponse::Call_LevelWin() {
  if (GameManager* manager = state_.gameManager.get()) manager->LevelWin();
  setFrozen(&gameObject(), true);
}

}  // namespace level
