// Running the route as one path tween, counting waypoints as the ship passes them, and banking.
#include "level/waypointscript.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween_facade.h"
#include "widgets/visibility.h"

namespace level {

namespace {

constexpr float kReachedDistance = 5.0f;
constexpr float kBankSeconds = 5.0f;
constexpr float kLookAhead = 0.05f;  // share of the route ahead that the ship faces

// The waypoint's roll in degrees, 0 to 360.
float bankOf(const platform::Ref<platform::GameObject>& waypoint) {
  const platform::GameObject* node = waypoint.get();
  return node ? node->transform().eulerAngles().z : 0.0f;
}

}  // namespace

waypointscript::waypointscript() {
  bindOperation("PlaneMove", [this] { PlaneMove(); });
  bindOperation("Finished", [this] { Finished(); });
}

void waypointscript::Start() {
  PlaneMove();
  if (CurrentWaypoint >= 0 && CurrentWaypoint < static_cast<int>(wayPoints.size())) {
    bankTo(bankOf(wayPoints[CurrentWaypoint]));
  }
}

void waypointscript::PlaneMove() {
  std::vector<platform::Vector3> route;
  route.reserve(wayPoints.size());
  for (const auto& waypoint : wayPoints) {
    if (const platform::GameObject* node = waypoint.get()) {
      route.push_back(node->transform().position());
    }
  }
  if (route.empty()) {
    Log::warning("AI ship \"{}\" has no route", gameObject().name());
    return;
  }
  platform::TweenHandle run = platform::Tween::movePath(gameObject(), route, Patrolspeed)
                                  .setDelay(delayTime)
                                  .setEase(platform::Ease::Linear)
                                  .setOrientToPath(kLookAhead);
  if (isLoop) run.setOnComplete(*this, [this] { Finished(); });
  ShowRadar(delayTime);
}

void waypointscript::ShowRadar(float wait) {
  if (!radarSphere) return;
  Invoke([this] { widgets::setShown(radarSphere, true); }, wait);
}

void waypointscript::LateUpdate() {
  if (gameObject().isDestroyed()) return;
  const int count = static_cast<int>(wayPoints.size());
  if (CurrentWaypoint >= 0 && CurrentWaypoint < count) {
    const platform::GameObject* target = wayPoints[CurrentWaypoint].get();
    if (target &&
        glm::distance(transform().position(), target->transform().position()) < kReachedDistance) {
      if (CurrentWaypoint == count - 1) {
        CurrentWaypoint = 0;
        if (!isLoop) leave();
      } else {
        ++CurrentWaypoint;
      }
      // Passing a waypoint banks the other way from the route's first bank.
      bankTo(360.0f - bankOf(wayPoints[CurrentWaypoint]));
    }
  }
  if (isLoop && loopcount == Maxloopcount) {
    platform::Tween::cancel(gameObject());
    leave();
  }
}

void waypointscript::Finished() {
  delayTime = 0.0f;
  if (!wayPoints.empty()) {
    if (const platform::GameObject* first = wayPoints.front().get()) {
      transform().setPosition(first->transform().position());
    }
  }
  PlaneMove();
  ++loopcount;
}

void waypointscript::bankTo(float degrees) {
  if (platform::GameObject* model = Child.get()) {
    platform::Tween::rotateLocalTo(*model, platform::Axes::Z, degrees, kBankSeconds);
  }
}

void waypointscript::leave() {
  platform::GameObject::destroy(gameObject());
}

}  // namespace level
