// The driver's phases: to the pickup pier, boarding, the rings in order, the drop pier, or the
// failure a goal asks for.
#include "app/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "app/level_controls.h"
#include "app/open_level.h"
#include "level/GameShip.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen.h"
#include "scenes/all_levels/level_ui.h"

namespace app {

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr int kFullAhead = 0;
constexpr int kSlowAhead = 1;
constexpr int kStop = 2;
constexpr int kReverse = 3;

constexpr int kTapPointer = 104;
constexpr const char* kControls = "Controls_UI";
constexpr const char* kCompletePage = "LevelComplete_UI";
constexpr float kLookAhead = 14.0f;     // units ahead on the line the boat is put on
constexpr float kRingOvershoot = 3.0f;  // past a ring's plane by this much, it was missed
constexpr float kRingEntries[] = {24.0f, 18.0f, 12.0f};  // how far before a ring its line is joined
constexpr float kRingOffsets[] = {0.0f, 2.5f, -2.5f};    // a ring's line off its centre
constexpr float kSlantFinish = 6.0f;  // this far before a ring taken on the slant, it is lined up
// A ring taken on the slant is neared slowly from this far plus the way of these seconds.
constexpr float kSlantSlowDistance = 10.0f;
constexpr float kSlantSlowSeconds = 2.5f;
constexpr float kSharpTurn = 50.0f;  // degrees of error worth slowing down for
constexpr float kDockSlowDistance = 40.0f;
constexpr float kTrafficMargin = 1.5f;  // units of water kept between hulls
constexpr float kSlowShip = 0.5f;       // of the boat's top speed: a ship to steer round
constexpr float kStoppedShip = 0.5f;    // units a second
constexpr float kBrakingRate = 1.5f;    // a stopping boat loses this share of its speed a second
constexpr float kHoldDistance = 4.0f;   // units short of a ship's way the boat may wait at
constexpr float kOnTheLine = 0.7f;      // cosine between a ship's way and the boat's
constexpr float kSwerves[] = {20.0f, 40.0f, 60.0f};  // degrees off the course tried
constexpr float kSwerveSeconds = 2.0f;  // a swerve's way must run clear of the shallows this long
constexpr float kBorderMargin = 0.8f;   // units kept between the hull's side and the shallows
constexpr float kFreeingTurn = 30.0f;   // degrees the bow is turned in judging the way out
constexpr double kClearingSeconds = 2.0;
constexpr float kSpeedJump = 2.0f;  // of the top speed: a move faster than this is a jump
constexpr float kRamRange = 60.0f;  // units within which a ship is charged
// How far before a dock's centre its line is joined, the longest way that is open water.
constexpr float kDockEntries[] = {40.0f, 30.0f, 20.0f};
// Dropping early, a ring is passed this much farther off than the shallows.
constexpr float kRingKeepOff = 2.0f;

Vector3 flat(Vector3 v) {
  return {v.x, 0.0f, v.z};
}

// The point `kLookAhead` on along the line through `centre` along `axis`, from where the
// boat's projection onto it lies, held at most `beyond` past the centre.
Vector3 onLine(Vector3 centre, Vector3 axis, Vector3 at, float beyond) {
  const float along = glm::dot(flat(at - centre), axis);
  return centre + axis * std::min(along + kLookAhead, beyond);
}

// The object `ref` holds, looked up again by `find` once it has gone: a continue rebuilds the
// boat, for one.
template <typename Find>
GameObject* held(platform::Ref<GameObject>& ref, Find find) {
  if (!ref) {
    if (GameObject* found = find()) ref = *found;
  }
  return ref.get();
}

GameObject* named(platform::Ref<GameObject>& ref, const char* name) {
  return held(ref, [name] { return GameObject::find(name); });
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
  GameObject* boat = held(boat_, [] { return GameObject::findWithTag("Vehicle"); });
  if (!boat || !lever()) return;
  if (topSpeed_ == 0.0f) {
    if (const auto* stats = boat->getComponent<level::GameShip>()) topSpeed_ = stats->speedScale();
    if (const auto* hull = boat->getComponent<platform::BoxCollider>()) {
      halfLength_ = 0.5f * hull->size().z;
      borderMargin_ = 0.5f * hull->size().x + kBorderMargin;
      trafficMargin_ = 0.5f * hull->size().x + kTrafficMargin;
    }
    borders_ = BorderMap::ofScene();
    routes_ = RouteFinder(borders_, borderMargin_);
  }
  traffic_.observe(platform::Time::deltaTime());

  const Vector3 at = flat(boat->transform().position());
  const Vector3 forward = glm::normalize(flat(boat->transform().forward()));
  const float heading = headingOf(forward);
  const float yawRate = dt > 0.0f ? wrapDegrees(heading - lastHeading_) / dt : 0.0f;
  lastHeading_ = heading;
  // The speed along the bow, from the way the boat went in the last frame; a jump (the boat put
  // back after a continue) is no speed.
  if (dt > 0.0f && lastAt_) {
    const float run = glm::dot(at - *lastAt_, forward) / dt;
    if (std::abs(run) <= kSpeedJump * topSpeed_) speed_ = run;
  }
  lastAt_ = at;
  const float speed = speed_;

  // Held at a pier, or with the driving controls gone from the screen (the level failed or won),
  // the boat is not driven.
  const auto* body = boat->getComponent<platform::Rigidbody>();
  const bool frozen = body && body->isKinematic();
  if (!reportedWin_ && GameObject::find(kCompletePage)) {
    reportedWin_ = true;
    Log::info("autopilot: level {} won", level_);
  }
  const GameObject* controls = named(controls_, kControls);
  if (!controls || !controls->activeInHierarchy() || frozen) {
    if (frozen && phase_ == Phase::ToPickup) phase_ = Phase::Boarding;
    if (frozen && phase_ == Phase::ToDrop) phase_ = Phase::Docked;
    steer(SteerSide::None);
    setGear(kStop);
    return;
  }
  // Taking the level over after a continue: the passengers are aboard already.
  if (const level::LevelState* level = openLevel();
      phase_ == Phase::ToPickup && level && level->pickedUp) {
    phase_ = Phase::Boarding;
  }
  if (phase_ == Phase::Boarding) phase_ = afterBoarding();
  std::optional<Command> throughRing;
  if (phase_ == Phase::Rings) {
    throughRing = throughNextRing(at, forward, speed);
    if (!throughRing) phase_ = Phase::ToDrop;
  }

  Command command{at + forward, kStop};
  switch (phase_) {
    case Phase::ToPickup:
      if (const GameObject* area = named(pickup_, "PickupArea")) command = dockAt(*area, at, speed);
      break;
    case Phase::Rings:
      command = *throughRing;
      break;
    case Phase::ToDrop:
      if (const GameObject* area = named(drop_, "DropArea")) {
        command = toDrop(*area, at, forward, speed);
      }
      break;
    case Phase::Ram:
      command = ramming(at, forward, speed);
      break;
    case Phase::Boarding:
    case Phase::Drift:
    case Phase::Docked:
      break;
  }
  if (phase_ != Phase::Ram) command = giveWay(command, at, forward, speed);

  // A border or the ground locks the throttle; only turning until bow and stern are clear frees
  // it, so the turn that was chosen is held until then.
  if (const level::LevelState* level = openLevel(); level && level->shallowWater) {
    if (freeingSide_ == SteerSide::None) freeingSide_ = freeingSide(command, at, forward);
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

// The dock is entered along its length from an entry point on its line, at the end the boat is
// nearer when that is open water. Where the line does not run clear from the boat to the dock,
// the boat goes round the shallows to the entry point (dropping early, round the rings and the
// shuttle lanes' middles too) before it joins the line.
Autopilot::Command Autopilot::toDrop(const GameObject& area, Vector3 at, Vector3 forward,
                                     float speed) {
  const RouteFinder& routes = routesToDrop();
  const Vector3 centre = flat(area.transform().position());
  const Vector3 dockAxis = glm::normalize(flat(area.transform().forward()));
  const float near = glm::dot(centre - at, dockAxis) >= 0.0f ? 1.0f : -1.0f;
  for (const float end : {near, -near}) {
    const Vector3 axis = dockAxis * end;
    for (const float entry : kDockEntries) {
      const Vector3 from = centre - axis * entry;
      if (routes.map().inside(from, routes.margin()) || !routes.clear(from, centre)) continue;
      const float along = glm::dot(at - centre, axis);
      const float across = glm::length((at - centre) - axis * along);
      const bool onApproach = along > -entry - kLookAhead && across < kLookAhead;
      const Command docking = dockAt(area, at, speed);
      // Short of the approach, the dock's line is followed only where it runs in open water.
      const bool lineClear = !routes.map().inside(docking.target, routes.margin()) &&
                             routes.clear(at, docking.target) &&
                             routes.clear(docking.target, centre);
      if (onApproach || (end == near && lineClear)) return docking;
      return byRoute(routes, from, at, forward, speed);
    }
  }
  return dockAt(area, at, speed);
}

// Full ahead on the shortest way round the shallows to `to`, slowing for sharp turns; the
// routes round the shallows alone when those round the rings too find no way.
Autopilot::Command Autopilot::byRoute(const RouteFinder& routes, Vector3 to, Vector3 at,
                                      Vector3 forward, float speed) const {
  std::optional<Vector3> next = routes.next(at, to);
  if (!next) next = routes_.next(at, to);
  Command command{next.value_or(to), kFullAhead};
  const float error = wrapDegrees(headingOf(command.target - at) - headingOf(forward));
  if (std::abs(error) > kSharpTurn && speed > 0.0f) {
    command.gear = speed > 0.5f * topSpeed_ ? kStop : kSlowAhead;
  }
  return command;
}

// Dropping early, the rings still to take stand in the way as well, and so do the middles of the
// shuttle lanes, where a crossing boat would never find the way clear.
const RouteFinder& Autopilot::routesToDrop() {
  if (goal_ != AutopilotGoal::DropEarly) return routes_;
  if (!dropRoutes_) {
    std::vector<BorderMap::Box> boxes = borders_.boxes();
    for (const GameObject* ring : GameObject::findGameObjectsWithTag("Ring")) {
      if (ring->isDestroyed()) continue;
      if (auto box = BorderMap::footprintOf(*ring)) {
        box->min -= platform::Vector2{kRingKeepOff};
        box->max += platform::Vector2{kRingKeepOff};
        boxes.push_back(*box);
      }
    }
    for (const BorderMap::Box& lane : traffic_.laneMiddles(trafficMargin_ - borderMargin_)) {
      boxes.push_back(lane);
    }
    dropRoutes_.emplace(BorderMap(std::move(boxes)), borderMargin_);
  }
  return *dropRoutes_;
}

std::optional<Autopilot::Command> Autopilot::throughNextRing(Vector3 at, Vector3 forward,
                                                             float speed) {
  if (rings_.empty()) {
    for (GameObject* each : GameObject::findGameObjectsWithTag("Ring")) rings_.emplace_back(*each);
  }
  // A ring taken is retagged at once and removed a little later.
  GameObject* ring = nullptr;
  for (const auto& each : rings_) {
    GameObject* candidate = each.get();
    if (candidate && !candidate->isDestroyed() && candidate->compareTag("Ring")) {
      ring = candidate;
      break;
    }
  }
  if (!ring) return std::nullopt;
  const Vector3 centre = flat(ring->transform().position());
  Vector3 axis = glm::normalize(flat(ring->transform().forward()));
  // A ring counts from either side: it is taken from the side the boat comes from, and a ring
  // missed is taken again the other way.
  if (ringAhead_.get() != ring) {
    ringAhead_ = *ring;
    ringSide_ = glm::dot(at - centre, axis) > 0.0f ? -1.0f : 1.0f;
  }
  if (glm::dot(at - centre, axis * ringSide_) > kRingOvershoot) ringSide_ = -ringSide_;
  axis *= ringSide_;
  // From afar the boat heads for a point on the ring's line, then follows the line through it.
  // The line may pass a little to one side of the centre; it is joined where it keeps clear of
  // the shallows. A ring with no such line, just behind a corner, is taken on the slant from the
  // way round the corner.
  const std::optional<Vector3> line = lineThrough(centre, axis, at);
  const float along = glm::dot(at - centre, axis);
  const bool lined = line.has_value();
  Command command{lined ? *line : centre, kFullAhead};
  if (!lined) {
    const Vector3 side = glm::cross(platform::kUp, axis);
    for (const float offset : kRingOffsets) {
      const Vector3 through = centre + side * offset;
      if (borders_.inside(through, borderMargin_)) continue;
      command.target =
          along > -kSlantFinish ? onLine(through, axis, at, runOut(through, axis)) : through;
      break;
    }
    if (glm::length(centre - at) < kSlantSlowDistance + kSlantSlowSeconds * speed) {
      command.gear = speed > 0.45f * topSpeed_ ? kStop : kSlowAhead;
    }
  }
  const float error = wrapDegrees(headingOf(command.target - at) - headingOf(forward));
  if (std::abs(error) > kSharpTurn && speed > 0.0f) {
    command.gear = speed > 0.5f * topSpeed_ ? kStop : kSlowAhead;
  }
  return command;
}

// The point to head for on the line through a ring's `centre` along `axis`, from an entry point
// clear of the shallows; none when every such line runs into them.
std::optional<Vector3> Autopilot::lineThrough(Vector3 centre, Vector3 axis, Vector3 at) const {
  const Vector3 side = glm::cross(platform::kUp, axis);
  const float along = glm::dot(at - centre, axis);
  for (const float offset : kRingOffsets) {
    const Vector3 through = centre + side * offset;
    for (const float distance : kRingEntries) {
      const Vector3 entry = through - axis * distance;
      if (borders_.inside(entry, borderMargin_) ||
          borders_.blocked(entry, through, borderMargin_)) {
        continue;
      }
      const float across = glm::length((at - through) - axis * along);
      const bool onApproach = along > -distance - kLookAhead && across < kLookAhead;
      return onApproach ? onLine(through, axis, at, runOut(through, axis)) : entry;
    }
  }
  return std::nullopt;
}

// How far past a ring its line is followed: the look-ahead, or less where the line runs into the
// shallows.
float Autopilot::runOut(Vector3 through, Vector3 axis) const {
  for (const float beyond : {kLookAhead, 0.5f * kLookAhead}) {
    if (!borders_.inside(through + axis * beyond, borderMargin_)) return beyond;
  }
  return 0.0f;
}

// The nearest ship is charged where the boat can meet it, straight when the water between is open
// and the ship near, else on the shortest way round the shallows.
Autopilot::Command Autopilot::ramming(Vector3 at, Vector3 forward, float speed) {
  const GameObject* ship = traffic_.nearest(at);
  if (!ship) {
    if (auto course = throughNextRing(at, forward, speed)) return *course;
    return {at + forward, kStop};
  }
  const Vector3 meet = flat(traffic_.meeting(*ship, at, speed, topSpeed_, halfLength_)
                                .value_or(ship->transform().position()));
  if (glm::length(meet - at) < kRamRange && routes_.clear(at, meet)) return {meet, kFullAhead};
  return byRoute(routes_, meet, at, forward, speed);
}

// Keeps the course when it runs clear of the traffic. A ship that is stopped, or slow on the
// boat's own line, is steered round on the side nearer the course; one that crosses is neared
// slowly, then waited for, backed away from or outrun, whichever keeps the widest gap.
Autopilot::Command Autopilot::giveWay(const Command& command, Vector3 at, Vector3 forward,
                                      float speed) const {
  if (command.gear != kFullAhead && command.gear != kSlowAhead) return command;
  const float cruise = command.gear == kFullAhead ? topSpeed_ : 0.5f * topSpeed_;
  // Going on, the boat swings onto its course.
  const Vector3 toTarget = command.target - at;
  const Vector3 course = glm::length(toTarget) > 1.0f ? glm::normalize(toTarget) : forward;
  const Clearance going =
      traffic_.clearance(at, course, halfLength_, speed, cruise, trafficMargin_);
  if (going.gap > trafficMargin_) return command;
  // A ship met well beyond the boat's stopping distance is waited for nearer it, where the way
  // across is short.
  const float slow = 0.5f * topSpeed_;
  const bool onCourse = glm::dot(course, forward) > kOnTheLine;
  if (onCourse &&
      going.closeAfter > std::max(speed, slow) / kBrakingRate + halfLength_ + kHoldDistance) {
    return {command.target, kSlowAhead};
  }
  if (worthSteeringRound(going.shipVelocity, forward)) {
    const float wanted = wrapDegrees(headingOf(command.target - at) - headingOf(forward));
    const float first = wanted >= 0.0f ? 1.0f : -1.0f;
    for (const float swerve : kSwerves) {
      for (const float side : {first, -first}) {
        const Vector3 way = glm::angleAxis(glm::radians(side * swerve), platform::kUp) * forward;
        const Vector3 reach = at + way * (slow * kSwerveSeconds + halfLength_);
        if (!borders_.blocked(at, reach, borderMargin_) &&
            traffic_.clearance(at, way, halfLength_, speed, slow).gap > trafficMargin_) {
          return {at + way * kLookAhead, kSlowAhead};
        }
      }
    }
  }
  // Else the best of holding the course, waiting, backing away and running on straight ahead.
  const float waiting = traffic_.clearance(at, forward, halfLength_, speed, 0.0f).gap;
  const float backing = traffic_.clearance(at, forward, halfLength_, speed, -0.5f * topSpeed_).gap;
  const float running = traffic_.clearance(at, forward, halfLength_, speed, topSpeed_).gap;
  const float best = std::max({going.gap, waiting, backing, running});
  if (best == going.gap) return command;
  if (best == running) return {at + forward * kLookAhead, kFullAhead};
  return {command.target, backing > waiting ? kReverse : kStop};
}

bool Autopilot::worthSteeringRound(Vector3 shipVelocity, Vector3 forward) const {
  const float shipSpeed = glm::length(shipVelocity);
  if (shipSpeed < kStoppedShip) return true;
  return shipSpeed < kSlowShip * topSpeed_ &&
         std::abs(glm::dot(shipVelocity / shipSpeed, forward)) > kOnTheLine;
}

// Locked by the shallows, the boat turns the way that brings bow and stern out into open water,
// else toward its course.
SteerSide Autopilot::freeingSide(const Command& command, Vector3 at, Vector3 forward) const {
  const Vector3 bow = forward * (halfLength_ + 1.0f);
  for (const float turn : {kFreeingTurn, 2.0f * kFreeingTurn}) {
    const auto freed = [&](float degrees) {
      const Vector3 end = glm::angleAxis(glm::radians(degrees), platform::kUp) * bow;
      return !borders_.inside(at + end, 0.0f) && !borders_.inside(at - end, 0.0f);
    };
    const bool rightFree = freed(turn);
    const bool leftFree = freed(-turn);
    if (rightFree != leftFree) return rightFree ? SteerSide::Right : SteerSide::Left;
  }
  const float error = wrapDegrees(headingOf(command.target - at) - headingOf(forward));
  return error >= 0.0f ? SteerSide::Right : SteerSide::Left;
}

void Autopilot::drive(const Command& command, Vector3 at, Vector3 forward, float yawRate) {
  const Vector3 target =
      command.gear == kReverse ? command.target : borders_.wayTo(at, command.target, borderMargin_);
  const float error = wrapDegrees(headingOf(target - at) - headingOf(forward));
  steer(command.gear == kReverse ? SteerSide::None : steerToward(error, yawRate));
  setGear(command.gear);
}

platform::Slider* Autopilot::lever() {
  if (!lever_) lever_ = gearLever();
  return lever_.get();
}

void Autopilot::setGear(int gear) {
  platform::Slider* slider = lever();
  if (slider && static_cast<int>(slider->value()) != gear) {
    setGearLever(*slider, static_cast<float>(gear));
  }
}

// The buttons' bindings: the held side every frame, the release once. A pointer held on a button
// (as ScriptPlayer::steer holds one) runs the same bindings from the button's Update, with that
// frame's time step where these calls take the last frame's; the two differ on the level's first
// frame, and the slight turn that makes is enough to change the traffic the boat meets later.
void Autopilot::steer(SteerSide side) {
  level::GameManager* manager = openLevelController();
  if (!manager) return;
  const GameObject* left = named(leftButton_, scenes::kLeftButton);
  const GameObject* right = named(rightButton_, scenes::kRightButton);
  if (!left || !left->activeInHierarchy() || !right || !right->activeInHierarchy()) {
    side = SteerSide::None;
  }
  if (side != held_ && held_ != SteerSide::None) steerLevel(0);
  held_ = side;
  if (side == SteerSide::Left) steerLevel(-1);
  if (side == SteerSide::Right) steerLevel(1);
}

void Autopilot::tapTutorial() {
  const platform::Vector2 centre{0.5f * static_cast<float>(platform::Screen::width()),
                                 0.5f * static_cast<float>(platform::Screen::height())};
  platform::EventSystem::pointerDown(kTapPointer, centre);
  platform::EventSystem::pointerUp(kTapPointer, centre);
}

}  // namespace app
