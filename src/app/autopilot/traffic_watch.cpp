// Watching AI ships: their footprint on the water, their run along the route tween or the
// shuttle lane, and a course's clearance from where they will be.
#include "app/autopilot/traffic_watch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "level/StraightVehicle.h"
#include "level/waypointscript.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"

namespace app {

namespace {

using platform::Vector3;

constexpr float kRouteLookAhead = 0.05f;   // share of the run ahead that a route ship faces
constexpr float kShuttleEaseRate = 0.15f;  // share of the remaining way a shuttle covers a second
constexpr float kMoved = 1e-4f;            // units a ship must move to count as under way
// The odd count puts a sample in the middle of an uncut window. With kFitWindow at 0.01 the coarse
// pass of fitShare samples every 0.0025 of the run, and the fine pass every 0.000625.
constexpr int kFitSamples = 9;
constexpr float kFitWindow = 0.01f;  // share of a run searched round the expected place
constexpr int kFirstFitSamples = 400;
constexpr float kSpeedChangeRate = 1.5f;  // a boat's speed closes this share of a change a second

Vector3 flat(Vector3 v) {
  return {v.x, 0.0f, v.z};
}

// Distance from `p` to the segment `centre` ± `halfAxis`, on the water.
float distanceToSegment(Vector3 p, Vector3 centre, Vector3 halfAxis) {
  const Vector3 d = flat(p - centre);
  // A footprint without length has a zero half axis; the check keeps the division from 0 / 0, and
  // the result is then the distance to the centre.
  const float lengthSquared = glm::dot(halfAxis, halfAxis);
  // The nearest point lies at centre + halfAxis * t, with t held to the ends. For a half axis of
  // (0, 0, 10) and d = (3, 0, 15), 150 / 100 is cut to 1, so the distance is taken from the end.
  const float t =
      lengthSquared > 0.0f ? std::clamp(glm::dot(d, halfAxis) / lengthSquared, -1.0f, 1.0f) : 0.0f;
  return glm::length(d - halfAxis * t);
}

// The share of the run in [from, to] whose point on the path lies nearest `position`.
float nearestShare(const platform::CatmullRomPath& path, Vector3 position, float from, float to,
                   int samples) {
  // The window is cut at the ends of the run and does not wrap, even for a looping ship: 0.995 ±
  // 0.01 searches 0.985 to 1.
  from = std::max(from, 0.0f);
  to = std::min(to, 1.0f);
  float best = from;
  float bestDistance = std::numeric_limits<float>::max();
  for (int i = 0; i < samples; ++i) {
    const float share =
        from + (to - from) * static_cast<float>(i) / static_cast<float>(samples - 1);
    const float d = glm::length(flat(path.pointAt(share) - position));
    // On a tie the earlier share stays, as where a closed path begins and ends at one point.
    if (d < bestDistance) {
      bestDistance = d;
      best = share;
    }
  }
  return best;
}

// A coarse pass and a fine one round `around`.
float fitShare(const platform::CatmullRomPath& path, Vector3 position, float around, float window) {
  const float coarse = nearestShare(path, position, around - window, around + window, kFitSamples);
  const float step = 2.0f * window / static_cast<float>(kFitSamples - 1);
  return nearestShare(path, position, coarse - step, coarse + step, kFitSamples);
}

}  // namespace

// Gives the ship as a segment plus a half width, so that one distance test serves for any heading.
// An object without a box collider becomes a point of no width.
TrafficWatch::Footprint TrafficWatch::footprintOf(const platform::GameObject& object,
                                                  float& halfWidth) {
  Footprint footprint;
  const platform::Transform& t = object.transform();
  const auto* box = object.getComponent<platform::BoxCollider>();
  if (!box) {
    footprint.centre = flat(t.position());
    halfWidth = 0.0f;
    return footprint;
  }
  footprint.centre = flat(t.transformPoint(box->center()));
  // The box's longest side on the water is its axis; the next one is its width.
  Vector3 sides[3];
  const Vector3 scale = t.lossyScale();
  for (int i = 0; i < 3; ++i) {
    Vector3 local{0.0f};
    local[i] = 0.5f * box->size()[i] * scale[i];
    sides[i] = flat(t.transformDirection(local));
  }
  // Flattening leaves the side that stands upright with almost no length, so it sorts last and the
  // first two are the ship's length and width.
  std::sort(std::begin(sides), std::end(sides),
            [](Vector3 a, Vector3 b) { return glm::dot(a, a) > glm::dot(b, b); });
  halfWidth = glm::length(sides[1]);
  const float axis = glm::length(sides[0]);
  // The half axis stops short of the box's end by the half width, which the rounded end adds
  // again: half sides of 10 and 3 give an axis of 7 and an end at 10. A square box gives a circle.
  footprint.halfAxis = axis > halfWidth ? sides[0] * ((axis - halfWidth) / axis) : Vector3{0.0f};
  return footprint;
}

// Runs once for a ship, when observe first sees it, and needs ship.now and ship.halfWidth filled
// in already. A ship that fits neither pattern stays Drifting.
void TrafficWatch::startTracking(Ship& ship, const platform::GameObject& object) {
  if (const auto* sailing = object.getComponent<level::waypointscript>()) {
    std::vector<Vector3> points;
    for (const auto& waypoint : sailing->wayPoints) {
      if (const platform::GameObject* node = waypoint.get()) {
        points.push_back(node->transform().position());
      }
    }
    if (points.empty()) return;
    ship.kind = Kind::Route;
    RouteRun& run = ship.route;
    run.path = platform::CatmullRomPath(points);
    // Patrolspeed is used as the duration of a run in seconds, not as a speed. The floor keeps the
    // later divisions by it finite.
    run.runSeconds = std::max(sailing->Patrolspeed, 1e-3f);
    run.loop = sailing->isLoop;
    // The delay counts from the level's load, not from the first look: a delay of 10 seconds seen
    // at 4 leaves 6.
    run.delayLeft = sailing->delayTime - static_cast<float>(platform::Time::timeSinceLevelLoad());
    if (run.delayLeft <= 0.0f) {
      run.delayLeft = 0.0f;
      // A ship already under way may be anywhere on its path, so the whole run is searched first
      // and the best place is then refined.
      run.fraction = fitShare(run.path, ship.now.centre,
                              nearestShare(run.path, ship.now.centre, 0.0f, 1.0f, kFirstFitSamples),
                              1.0f / kFirstFitSamples);
    }
    return;
  }
  const auto* glide = object.getComponent<level::StraightVehicle>();
  const platform::Transform* laneNode = object.transform().parent();
  if (!glide || !laneNode || !glide->initialPosition || !glide->finalPosition) return;
  ship.kind = Kind::Shuttle;
  Lane& lane = ship.lane;
  // Places along the lane are local z values, and their differences are later used as distances
  // along this axis in the world. That holds only while the lane node is not scaled and the end
  // markers share its local space.
  lane.axis = glm::normalize(flat(laneNode->transformDirection(platform::kForward)));
  lane.startEnd = glide->initialPosition->transform().localPosition().z;
  lane.finalEnd = glide->finalPosition->transform().localPosition().z;
  float depth = 0.0f;
  for (const platform::Transform* node : laneNode->children()) {
    const platform::GameObject& gate = node->gameObject();
    const auto* box = gate.getComponent<platform::BoxCollider>();
    if (!box) continue;
    if (gate.compareTag("Wp1")) lane.turnOut = node->localPosition().z;
    if (gate.compareTag("Wp2")) lane.turnBack = node->localPosition().z;
    depth = std::max(depth, 0.5f * box->size().z);
  }
  // Axis plus half width is the shuttle's half length, so a gate is touched while the centres are
  // still this far apart.
  lane.reach = glm::length(ship.now.halfAxis) + ship.halfWidth + depth;
}

// Advances the share by elapsed time only. observe then fits it to the ship's real place, so this
// estimate need only land within the search window.
void TrafficWatch::followRoute(RouteRun& run, Vector3 moved, float dt) {
  float elapsed = dt;
  if (run.delayLeft > 0.0f) {
    // The ship's own movement ends the wait, even if the counted delay has some time left.
    const bool underWay = glm::length(moved) > kMoved;
    run.delayLeft -= dt;
    if (!underWay && run.delayLeft > 0.0f) return;
    // Only the time past the end of the delay counts as sailing: 0.05 seconds left and a dt of 0.2
    // give 0.15. A ship seen moving is credited with the whole dt.
    elapsed = underWay ? dt : -run.delayLeft;
    run.delayLeft = 0.0f;
  }
  float expected = run.fraction + elapsed / run.runSeconds;
  // A looping ship starts its next run from the first waypoint.
  if (run.loop && expected > 1.0f) expected -= 1.0f;
  run.fraction = expected;
}

void TrafficWatch::forecastRoute(Ship& ship) {
  const RouteRun& run = ship.route;
  const float axisLength = glm::length(ship.now.halfAxis);
  for (int k = 0; k < kForecastPoints; ++k) {
    // The ship stays put until its delay is over: with 0.5 seconds left, points 0 to 2 do not move
    // and point 3, at 0.6 seconds, has sailed 0.1.
    const float sailing = std::max(0.0f, static_cast<float>(k) * kStep - run.delayLeft);
    float share = run.fraction + sailing / run.runSeconds;
    share = run.loop ? share - std::floor(share) : std::min(share, 1.0f);
    Footprint& f = ship.forecast[k];
    f.centre = flat(run.path.pointAt(share));
    const Vector3 ahead = flat(run.path.pointAt(share + kRouteLookAhead) - f.centre);
    const float aheadLength = glm::length(ahead);
    // The ship keeps its length and takes the path's direction. Where the point ahead coincides
    // with this one there is no direction to take, so the present axis stays.
    f.halfAxis = aheadLength > kMoved ? ahead * (axisLength / aheadLength) : ship.now.halfAxis;
  }
}

// The shuttle eases a share of the remaining way each second and turns on entering a trigger.
void TrafficWatch::forecastLane(Ship& ship) {
  const Lane& lane = ship.lane;
  // The exponential makes the step exact for a steady easing rate: about 0.03 of the remaining way
  // in 0.2 seconds, or some 3 units out of 100.
  const float share = 1.0f - std::exp(-kShuttleEaseRate * kStep);
  float at = lane.at;
  bool back = lane.headingBack;
  for (int k = 0; k < kForecastPoints; ++k) {
    // The point is stored before the step is taken, so point 0 is where the shuttle is now.
    ship.forecast[k] = {ship.now.centre + lane.axis * (at - lane.at), ship.now.halfAxis};
    at += ((back ? lane.startEnd : lane.finalEnd) - at) * share;
    if (!back && std::abs(at - lane.turnBack) < lane.reach) back = true;
    if (back && std::abs(at - lane.turnOut) < lane.reach) back = false;
  }
}

// Carries the ship on at its last measured velocity, which is zero until it has been seen on two
// looks.
void TrafficWatch::forecastDrift(Ship& ship) {
  for (int k = 0; k < kForecastPoints; ++k) {
    ship.forecast[k] = {ship.now.centre + ship.velocity * (static_cast<float>(k) * kStep),
                        ship.now.halfAxis};
  }
}

void TrafficWatch::observe(float dt) {
  age_ += dt;
  if (looked_ && age_ < kStep) return;
  // The time since the last look replaces the frame's dt, because the movement measured below
  // spans all of it. It must be read before age_ is reset.
  dt = looked_ ? age_ : 0.0f;
  looked_ = true;
  age_ = 0.0f;
  // The list is built afresh, so a ship that is destroyed or inactive drops out, and one that
  // comes back is tracked from the start.
  std::vector<Ship> seen;
  for (platform::GameObject* object : platform::GameObject::findGameObjectsWithTag("AI_SHIP")) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    const auto before = std::find_if(ships_.begin(), ships_.end(),
                                     [object](const Ship& s) { return s.object.get() == object; });
    Ship ship;
    if (before != ships_.end()) ship = std::move(*before);
    // Read before footprintOf overwrites it. For a new ship it is just the origin, so the movement
    // is used neither for its velocity nor for its route.
    const Vector3 previous = ship.now.centre;
    ship.now = footprintOf(*object, ship.halfWidth);
    const Vector3 moved = ship.now.centre - previous;
    if (!ship.object) {
      ship.object = *object;
      startTracking(ship, *object);
    } else if (dt > 0.0f) {
      ship.velocity = moved / dt;
    }
    switch (ship.kind) {
      case Kind::Route:
        followRoute(ship.route, before != ships_.end() ? moved : Vector3{0.0f}, dt);
        // The elapsed time picks the part of the path to search and the ship's position settles
        // the share, so timing errors do not add up.
        ship.route.fraction =
            fitShare(ship.route.path, ship.now.centre, ship.route.fraction, kFitWindow);
        forecastRoute(ship);
        break;
      case Kind::Shuttle:
        if (const auto* glide = object->getComponent<level::StraightVehicle>()) {
          // Place and direction are read anew at every look, so a wrongly forecast turn lasts only
          // until the next one.
          ship.lane.at = object->transform().localPosition().z;
          ship.lane.headingBack = glide->GO;
        }
        forecastLane(ship);
        break;
      case Kind::Drifting:
        forecastDrift(ship);
        break;
    }
    seen.push_back(std::move(ship));
  }
  ships_ = std::move(seen);
}

namespace {

// How far a boat that starts at `speed` and changes to `speedAfter` runs in `t` seconds.
float runAfter(float t, float speed, float speedAfter) {
  // The integral of a speed that closes on speedAfter exponentially. From rest toward 10, two
  // seconds give 20 - 6.33 = 13.67 units.
  return speedAfter * t +
         (speed - speedAfter) * (1.0f - std::exp(-kSpeedChangeRate * t)) / kSpeedChangeRate;
}

}  // namespace

Clearance TrafficWatch::clearance(Vector3 at, Vector3 forward, float halfLength, float speed,
                                  float speedAfter, float margin) const {
  // With no ships watched, both distances stay at the largest float and the velocity at zero.
  // `forward` needs a part on the water, or it cannot be normalised.
  Clearance least{std::numeric_limits<float>::max(), Vector3{0.0f},
                  std::numeric_limits<float>::max()};
  const Vector3 along = glm::normalize(flat(forward));
  std::array<float, kSamples> runs;
  std::array<Vector3, kSamples> boats;
  for (int k = 0; k < kSamples; ++k) {
    const float t = static_cast<float>(k) * kStep;
    runs[k] = runAfter(t, speed, speedAfter);
    boats[k] = flat(at) + along * runs[k];
  }
  // The forecast is `age_` old: a course's point k falls between its points k and k + 1.
  const float share = age_ / kStep;
  for (const Ship& ship : ships_) {
    if (!ship.object) continue;
    float gap = std::numeric_limits<float>::max();
    for (int k = 0; k < kSamples; ++k) {
      const Footprint& a = ship.forecast[k];
      const Footprint& b = ship.forecast[k + 1];
      // Brings the forecast up to the present. At an age of 0.05 the share is 0.25, so the boat's
      // point at 0.4 seconds meets the ship's place at 0.45. observe keeps the age below one step.
      const Vector3 centre = glm::mix(a.centre, b.centre, share);
      const Vector3 halfAxis = glm::mix(a.halfAxis, b.halfAxis, share);
      const Vector3& boat = boats[k];
      float here = std::numeric_limits<float>::max();
      // The boat is tested at stern, centre and bow and has no width here, so the caller's margin
      // has to allow for its beam.
      for (const float offset : {-halfLength, 0.0f, halfLength}) {
        here = std::min(here, distanceToSegment(boat + along * offset, centre, halfAxis));
      }
      // Taken over all ships, so this distance may belong to another ship than the one with the
      // least gap.
      if (here - ship.halfWidth < margin) least.closeAfter = std::min(least.closeAfter, runs[k]);
      gap = std::min(gap, here);
    }
    gap -= ship.halfWidth;
    if (gap < least.gap) {
      least.gap = gap;
      // Taken from the forecast, so a route ship or shuttle seen for the first time already has a
      // velocity.
      least.shipVelocity = (ship.forecast[1].centre - ship.forecast[0].centre) / kStep;
    }
  }
  return least;
}

const platform::GameObject* TrafficWatch::nearest(Vector3 at) const {
  const platform::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Ship& ship : ships_) {
    const float d = distanceToSegment(at, ship.now.centre, ship.now.halfAxis);
    if (d < bestDistance && ship.object.get()) {
      bestDistance = d;
      best = ship.object.get();
    }
  }
  return best;
}

std::vector<BorderMap::Box> TrafficWatch::laneMiddles(float keep) const {
  std::vector<BorderMap::Box> boxes;
  for (const Ship& ship : ships_) {
    if (ship.kind != Kind::Shuttle || !ship.object) continue;
    const Lane& lane = ship.lane;
    // Shifts the shuttle's centre to halfway between the triggers: with these at -40 and 60 and
    // the shuttle at 30, the shift is -20.
    const Vector3 middle =
        ship.now.centre + lane.axis * (0.5f * (lane.turnOut + lane.turnBack) - lane.at);
    const Vector3 side = glm::cross(platform::kUp, lane.axis);
    const Vector3 along =
        lane.axis * (std::abs(glm::dot(ship.now.halfAxis, lane.axis)) + ship.halfWidth + keep);
    const Vector3 across = side * (std::abs(glm::dot(ship.now.halfAxis, side)) + ship.halfWidth);
    // The upright box that encloses the turned rectangle: half sides of 30 and 5 on a lane at 45
    // degrees give about 24.7 each way.
    const platform::Vector2 reach{std::abs(along.x) + std::abs(across.x),
                                  std::abs(along.z) + std::abs(across.z)};
    const platform::Vector2 at{middle.x, middle.z};
    boxes.push_back({at - reach, at + reach});
  }
  return boxes;
}

std::optional<Vector3> TrafficWatch::meeting(const platform::GameObject& object, Vector3 at,
                                             float speed, float speedAfter, float reach) const {
  const auto ship = std::find_if(ships_.begin(), ships_.end(),
                                 [&object](const Ship& s) { return s.object.get() == &object; });
  if (ship == ships_.end()) return std::nullopt;
  const float share = age_ / kStep;
  Vector3 centre = ship->now.centre;
  for (int k = 0; k < kSamples; ++k) {
    const Footprint& a = ship->forecast[k];
    const Footprint& b = ship->forecast[k + 1];
    centre = glm::mix(a.centre, b.centre, share);
    const float gap = distanceToSegment(at, centre, glm::mix(a.halfAxis, b.halfAxis, share)) -
                      ship->halfWidth - reach;
    // The boat runs straight, so it can be there once its run covers the gap from its starting
    // point. If no point satisfies this, the last centre is returned.
    if (gap <= runAfter(static_cast<float>(k) * kStep, speed, speedAfter)) break;
  }
  return centre;
}

}  // namespace app
