// The driver's phases: to the pickup pier, boarding, the rings in order, the drop pier, or the
// failure a goal asks for.
#include "app/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "level/BackBorderCheck.h"
#include "level/GameManager.h"
#include "level/GameShip.h"
#include "level/ShipController.h"
#include "level/TimeManager.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"
#include "scenes/all_levels/level_ui.h"
#include "state/StaticVariables.h"

namespace app {

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr int kFullAhead = 0;
constexpr int kSlowAhead = 1;
constexpr int kStop = 2;
constexpr int kReverse = 3;

constexpr int kTapPointer = 104;
constexpr float kLookAhead = 14.0f;     // units ahead on the line the boat is put on
constexpr float kRingOvershoot = 3.0f;  // past a ring's plane by this much, it was missed
constexpr float kRingEntry = 24.0f;     // a ring's line is joined this far before it
constexpr float kRingRetreat = 28.0f;   // a missed ring is taken again from this far back
constexpr float kRetreatReached = 8.0f;
constexpr float kSharpTurn = 50.0f;  // degrees of error worth slowing down for
constexpr float kDockSlowDistance = 40.0f;
constexpr float kTrafficHorizon = 5.0f;  // seconds of traffic prediction
constexpr float kTrafficMargin = 5.0f;   // units of water kept between hulls
constexpr double kClearingSeconds = 2.0;
constexpr float kRamRange = 60.0f;  // units within which a ship is charged

Vector3 flat(Vector3 v) {
  return {v.x, 0.0f, v.z};
}

// The point `kLookAhead` on along the line through `centre` along `axis`, from where the
// boat's projection onto it lies, held at most `beyond` past the centre.
Vector3 onLine(Vector3 centre, Vector3 axis, Vector3 at, float beyond) {
  const float along = glm::dot(flat(at - centre), axis);
  return centre + axis * std::min(along + kLookAhead, beyond);
}

bool shown(const char* name) {
  const GameObject* object = GameObject::find(name);
  return object && object->activeInHierarchy();
}

}  // namespace

Autopilot::Phase Autopilot::afterBoarding() const {
  switch (goal_) {
    case AutopilotGoal::Win:
      return Phase::Rings;
    case AutopilotGoal::Pickup:
      return Phase::Drift;
    case AutopilotGoal::Ram:
      return Phase::Ram;
    case AutopilotGoal::DropEarly:
      return Phase::ToDrop;
  }
  return Phase::Drift;
}

void Autopilot::beforeFrame(double simSeconds) {
  const auto dt = static_cast<float>(simSeconds - lastSeconds_);
  lastSeconds_ = simSeconds;
  if (level_ == 1 && platform::Time::timeScale() == 0.0f) {
    tapTutorial();
    return;
  }
  GameObject* boat = GameObject::findWithTag("Vehicle");
  if (!GameManager::Instance || !boat) return;
  if (topSpeed_ == 0.0f) {
    if (const auto* stats = boat->getComponent<GameShip>()) topSpeed_ = stats->speedScale();
    if (const auto* hull = boat->getComponent<platform::BoxCollider>()) {
      halfLength_ = 0.5f * hull->size().z;
    }
  }
  traffic_.observe(dt);

  const Vector3 at = flat(boat->transform().position());
  const Vector3 forward = glm::normalize(flat(boat->transform().forward()));
  const float heading = headingOf(forward);
  const float yawRate = dt > 0.0f ? wrapDegrees(heading - lastHeading_) / dt : 0.0f;
  lastHeading_ = heading;
  const float speed = ShipController::mSpeed * topSpeed_;

  const auto* body = boat->getComponent<platform::Rigidbody>();
  const bool frozen = body && body->isKinematic();
  if (StaticVariables::sv_levelComplete && !reportedWin_) {
    reportedWin_ = true;
    Log::info("autopilot: level {} won with {:.1f} s on the clock", level_, TimeManager::guiTime);
  }
  if (StaticVariables::sv_levelComplete || StaticVariables::sv_levelFailed || frozen) {
    if (frozen && phase_ == Phase::ToPickup) phase_ = Phase::Boarding;
    if (frozen && phase_ == Phase::ToDrop) phase_ = Phase::Docked;
    steer(SteerSide::None);
    setGear(kStop);
    return;
  }
  if (phase_ == Phase::Boarding) phase_ = afterBoarding();
  if (phase_ == Phase::Rings && !throughNextRing(at, forward, speed)) phase_ = Phase::ToDrop;

  Command command{at + forward, kStop};
  switch (phase_) {
    case Phase::ToPickup:
      if (const GameObject* area = GameObject::find("PickupArea")) {
        command = dockAt(*area, at, speed);
      }
      break;
    case Phase::Rings:
      command = *throughNextRing(at, forward, speed);
      break;
    case Phase::ToDrop:
      if (const GameObject* area = GameObject::find("DropArea")) command = dockAt(*area, at, speed);
      break;
    case Phase::Ram:
      command = ramming(at, forward, speed);
      break;
    case Phase::Boarding:
    case Phase::Drift:
    case Phase::Docked:
      break;
  }
  if (phase_ != Phase::Ram) command.gear = giveWay(command.gear, at, forward, speed);

  // A border or the ground locks the throttle; only turning until the bow is clear frees it,
  // so the turn that was chosen is held until then.
  if (ShipController::shallowWater && !BackBorderCheck::Is_Back) {
    if (freeingSide_ == SteerSide::None) {
      const float error = wrapDegrees(headingOf(command.target - at) - heading);
      freeingSide_ = error >= 0.0f ? SteerSide::Right : SteerSide::Left;
    }
    steer(freeingSide_);
    setGear(kStop);
    clearingUntil_ = simSeconds + kClearingSeconds;
    return;
  }
  freeingSide_ = SteerSide::None;
  // Freed, the bow points away from the border: run on straight before heading back on course.
  if (simSeconds < clearingUntil_) {
    steer(SteerSide::None);
    setGear(kSlowAhead);
    return;
  }
  drive(command, at, forward, yawRate);
}

Autopilot::Command Autopilot::dockAt(const GameObject& area, Vector3 at, float speed) const {
  const Vector3 centre = flat(area.transform().position());
  Vector3 axis = glm::normalize(flat(area.transform().forward()));
  if (glm::dot(centre - at, axis) < 0.0f) axis = -axis;
  const float distance = glm::length(centre - at);
  Command command{onLine(centre, axis, at, 0.0f), kFullAhead};
  if (distance < kDockSlowDistance) command.gear = speed > 0.45f * topSpeed_ ? kStop : kSlowAhead;
  return command;
}

std::optional<Autopilot::Command> Autopilot::throughNextRing(Vector3 at, Vector3 forward,
                                                             float speed) {
  GameObject* ring = nullptr;
  for (GameObject* candidate : GameObject::findGameObjectsWithTag("Ring")) {
    if (!candidate->isDestroyed()) {
      ring = candidate;
      break;
    }
  }
  if (!ring) return std::nullopt;
  const Vector3 centre = flat(ring->transform().position());
  const Vector3 axis = glm::normalize(flat(ring->transform().forward()));
  if (retreatFrom_.get() != ring && glm::dot(at - centre, axis) > kRingOvershoot) {
    retreatFrom_ = *ring;
  }
  if (retreatFrom_.get() == ring) {
    const Vector3 back = centre - axis * kRingRetreat;
    if (glm::length(back - at) > kRetreatReached) return Command{back, kSlowAhead};
    retreatFrom_ = {};
  }
  // From afar the boat heads for a point on the ring's line, then follows the line through it.
  const float along = glm::dot(at - centre, axis);
  const Vector3 entry = centre - axis * kRingEntry;
  const bool onApproach =
      along > -kRingEntry - kLookAhead && glm::length((at - centre) - axis * along) < kLookAhead;
  Command command{onApproach ? onLine(centre, axis, at, kLookAhead) : entry, kFullAhead};
  const float error = wrapDegrees(headingOf(command.target - at) - headingOf(forward));
  if (std::abs(error) > kSharpTurn && speed > 0.0f) command.gear = kSlowAhead;
  return command;
}

// The course of the rings leads past the land to the traffic; a ship near enough is charged.
Autopilot::Command Autopilot::ramming(Vector3 at, Vector3 forward, float speed) {
  const GameObject* ship = traffic_.nearest(at);
  const bool near = ship && glm::length(flat(ship->transform().position()) - at) < kRamRange;
  if (!near) {
    if (auto course = throughNextRing(at, forward, speed)) return *course;
  }
  if (!ship) return {at + forward, kStop};
  return {flat(ship->transform().position()), kFullAhead};
}

int Autopilot::giveWay(int gear, Vector3 at, Vector3 forward, float speed) const {
  if (gear != kFullAhead && gear != kSlowAhead) return gear;
  const float going = traffic_.clearance(at, forward, halfLength_,
                                         std::max(speed, 0.5f * topSpeed_), kTrafficHorizon);
  if (going > kTrafficMargin) return gear;
  const float waiting = traffic_.clearance(at, forward, halfLength_, 0.0f, kTrafficHorizon);
  const float backing =
      traffic_.clearance(at, forward, halfLength_, -0.5f * topSpeed_, kTrafficHorizon);
  if (waiting <= going && backing <= going) return gear;
  if (backing > waiting) return kReverse;
  return speed > 0.2f * topSpeed_ ? kReverse : kStop;
}

void Autopilot::drive(const Command& command, Vector3 at, Vector3 forward, float yawRate) {
  const float error = wrapDegrees(headingOf(command.target - at) - headingOf(forward));
  steer(command.gear == kReverse ? SteerSide::None : steerToward(error, yawRate));
  setGear(command.gear);
}

void Autopilot::setGear(int gear) {
  GameObject* lever = GameObject::findWithTag("GearBox");
  auto* slider = lever ? lever->getComponent<platform::Slider>() : nullptr;
  if (slider && static_cast<int>(slider->value()) != gear) {
    slider->setValue(static_cast<float>(gear));
  }
}

// The buttons' bindings: the held side every frame, the release once.
void Autopilot::steer(SteerSide side) {
  GameManager* manager = GameManager::Instance;
  if (!manager) return;
  if (!shown(scenes::kLeftButton) || !shown(scenes::kRightButton)) side = SteerSide::None;
  if (side != held_ && held_ != SteerSide::None) manager->ResetSteer();
  held_ = side;
  if (side == SteerSide::Left) manager->LeftButton();
  if (side == SteerSide::Right) manager->RightButton();
}

void Autopilot::tapTutorial() {
  const platform::Vector2 centre{0.5f * static_cast<float>(platform::Screen::width()),
                                 0.5f * static_cast<float>(platform::Screen::height())};
  platform::EventSystem::pointerDown(kTapPointer, centre);
  platform::EventSystem::pointerUp(kTapPointer, centre);
}

}  // namespace app
