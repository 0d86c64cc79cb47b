// Watching AI ships: their footprint on the water, their velocity, and a course's clearance.
#include "app/autopilot/traffic_watch.h"

#include <algorithm>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"

namespace app {

namespace {

constexpr float kStepSeconds = 0.2f;

platform::Vector3 flat(platform::Vector3 v) {
  return {v.x, 0.0f, v.z};
}

// Distance from `p` to the segment `centre` ± `halfAxis`, on the water.
float distanceToSegment(platform::Vector3 p, platform::Vector3 centre, platform::Vector3 halfAxis) {
  const platform::Vector3 d = flat(p - centre);
  const float lengthSquared = glm::dot(halfAxis, halfAxis);
  const float t =
      lengthSquared > 0.0f ? std::clamp(glm::dot(d, halfAxis) / lengthSquared, -1.0f, 1.0f) : 0.0f;
  return glm::length(d - halfAxis * t);
}

}  // namespace

void TrafficWatch::observe(float dt) {
  std::vector<Ship> seen;
  for (platform::GameObject* object : platform::GameObject::findGameObjectsWithTag("AI_SHIP")) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    const auto* box = object->getComponent<platform::BoxCollider>();
    if (!box) continue;
    const platform::Transform& t = object->transform();
    Ship ship;
    ship.object = *object;
    ship.centre = flat(t.transformPoint(box->center()));
    // The box's longest side on the water is its axis; the next one is its width.
    platform::Vector3 sides[3];
    for (int i = 0; i < 3; ++i) {
      platform::Vector3 local{0.0f};
      local[i] = 0.5f * box->size()[i];
      sides[i] = flat(t.transformDirection(local * t.lossyScale()));
    }
    std::sort(std::begin(sides), std::end(sides),
              [](auto a, auto b) { return glm::length(a) > glm::length(b); });
    ship.halfWidth = glm::length(sides[1]);
    const float axis = glm::length(sides[0]);
    ship.halfAxis = axis > ship.halfWidth ? sides[0] * ((axis - ship.halfWidth) / axis)
                                          : platform::Vector3{0.0f};
    for (const Ship& before : ships_) {
      if (before.object.get() == object && dt > 0.0f) {
        ship.velocity = (ship.centre - before.centre) / dt;
      }
    }
    seen.push_back(ship);
  }
  ships_ = std::move(seen);
}

float TrafficWatch::clearance(platform::Vector3 at, platform::Vector3 forward, float halfLength,
                              float speed, float horizon) const {
  float least = std::numeric_limits<float>::max();
  const platform::Vector3 along = glm::normalize(flat(forward));
  for (const Ship& ship : ships_) {
    for (float time = 0.0f; time <= horizon; time += kStepSeconds) {
      const platform::Vector3 boat = flat(at) + along * (speed * time);
      const platform::Vector3 centre = ship.centre + ship.velocity * time;
      for (const float offset : {-halfLength, 0.0f, halfLength}) {
        least = std::min(least, distanceToSegment(boat + along * offset, centre, ship.halfAxis) -
                                    ship.halfWidth);
      }
    }
  }
  return least;
}

const platform::GameObject* TrafficWatch::nearest(platform::Vector3 at) const {
  const platform::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Ship& ship : ships_) {
    const float d = distanceToSegment(at, ship.centre, ship.halfAxis);
    if (d < bestDistance && ship.object.get()) {
      bestDistance = d;
      best = ship.object.get();
    }
  }
  return best;
}

}  // namespace app
