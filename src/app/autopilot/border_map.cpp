// Border boxes on the water: containment, segment tests and the way round a corner.
#include "app/autopilot/border_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"

namespace app {

namespace {

using platform::Vector2;
using platform::Vector3;
using Box = BorderMap::Box;

constexpr float kCornerClearance = 2.0f;  // units past a corner's margin when going round it
// A route's waypoint lies this far past a corner's margin, or the lesser where the greater falls
// in another box's margin.
constexpr float kRouteClearances[] = {5.0f, kCornerClearance};
constexpr float kNoLeg = -1.0f;

Vector2 onWater(Vector3 p) {
  return {p.x, p.z};
}

bool within(const Box& box, Vector2 p, float margin) {
  return p.x > box.min.x - margin && p.x < box.max.x + margin && p.y > box.min.y - margin &&
         p.y < box.max.y + margin;
}

// The share of the way from `a` to `b` at which it enters `box` grown by `margin`, if it does.
std::optional<float> entering(const Box& box, Vector2 a, Vector2 b, float margin) {
  // On each axis the segment is within the grown box for a span of shares, and it enters only if
  // the spans overlap inside [0, 1]. For a box from 10 to 20 with margin 2, a run from 0 to 40 is
  // within from share 0.2 to 0.55 on that axis.
  const Vector2 d = b - a;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int i = 0; i < 2; ++i) {
    const float low = box.min[i] - margin;
    const float high = box.max[i] + margin;
    // A segment parallel to these sides would divide by almost zero, so it is either outside the
    // slab for good or not limited by it.
    if (std::abs(d[i]) < 1e-6f) {
      if (a[i] <= low || a[i] >= high) return std::nullopt;
      continue;
    }
    float t0 = (low - a[i]) / d[i];
    float t1 = (high - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  // A start already inside gives 0, which is why callers rule such boxes out with within() first.
  return enter;
}

// Whether the way from `a` to `b` runs within `margin` of a box. Of a box that either end lies
// within the margin of, only the box itself stands in the way; one an end lies in, not at all.
bool crosses(const std::vector<Box>& boxes, Vector2 a, Vector2 b, float margin) {
  for (const Box& box : boxes) {
    float keep = margin;
    if (within(box, a, margin) || within(box, b, margin)) {
      if (within(box, a, 0.0f) || within(box, b, 0.0f)) continue;
      keep = 0.0f;
    }
    if (entering(box, a, b, keep)) return true;
  }
  return false;
}

}  // namespace

BorderMap BorderMap::ofScene() {
  std::vector<Box> boxes;
  for (const platform::GameObject* object :
       platform::GameObject::findGameObjectsWithTag("Border")) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    if (const auto box = footprintOf(*object)) boxes.push_back(*box);
  }
  return BorderMap(std::move(boxes));
}

std::optional<Box> BorderMap::footprintOf(const platform::GameObject& object) {
  const auto* collider = object.getComponent<platform::BoxCollider>();
  if (!collider) return std::nullopt;
  const platform::Transform& t = object.transform();
  const Vector2 centre = onWater(t.transformPoint(collider->center()));
  const Vector3 half = 0.5f * collider->size() * t.lossyScale();
  // A turned box is taken as the upright box round it.
  Vector2 reach{0.0f};
  for (int i = 0; i < 3; ++i) {
    Vector3 local{0.0f};
    local[i] = half[i];
    const Vector3 side = t.transformDirection(local);
    reach += Vector2{std::abs(side.x), std::abs(side.z)};
  }
  return Box{centre - reach, centre + reach};
}

bool BorderMap::inside(Vector3 p, float margin) const {
  for (const Box& box : boxes_) {
    if (within(box, onWater(p), margin)) return true;
  }
  return false;
}

bool BorderMap::blocked(Vector3 from, Vector3 to, float margin) const {
  for (const Box& box : boxes_) {
    // A box whose margin already holds the start is passed over, or each way out of it would count
    // as blocked.
    if (!within(box, onWater(from), margin) && entering(box, onWater(from), onWater(to), margin)) {
      return true;
    }
  }
  return false;
}

Vector3 BorderMap::wayTo(Vector3 from, Vector3 to, float margin) const {
  if (inside(to, margin)) return to;
  const Box* first = nullptr;
  float firstShare = std::numeric_limits<float>::max();
  for (const Box& box : boxes_) {
    if (within(box, onWater(from), margin)) continue;
    const auto share = entering(box, onWater(from), onWater(to), margin);
    if (share && *share < firstShare) {
      firstShare = *share;
      first = &box;
    }
  }
  if (!first) return to;
  // The extra clearance puts the corner point outside the box's own margin, so it can pass the
  // inside() test below.
  const float out = margin + kCornerClearance;
  const Vector2 corners[] = {{first->min.x - out, first->min.y - out},
                             {first->max.x + out, first->min.y - out},
                             {first->min.x - out, first->max.y + out},
                             {first->max.x + out, first->max.y + out}};
  Vector3 best = to;
  float bestLength = std::numeric_limits<float>::max();
  for (const Vector2 corner : corners) {
    const Vector3 via{corner.x, 0.0f, corner.y};
    // Only the leg to the corner is tested. The leg beyond it is left to later calls, made from
    // nearer the corner; if no corner passes, the target itself is returned.
    if (inside(via, margin) || blocked(from, via, margin)) continue;
    const float length = glm::length(onWater(via - from)) + glm::length(onWater(to - via));
    if (length < bestLength) {
      bestLength = length;
      best = via;
    }
  }
  return best;
}

RouteFinder::RouteFinder(BorderMap map, float margin) : map_(std::move(map)), margin_(margin) {
  for (const Box& box : map_.boxes()) {
    for (const Vector2 side :
         {Vector2{-1.0f, -1.0f}, Vector2{1.0f, -1.0f}, Vector2{-1.0f, 1.0f}, Vector2{1.0f, 1.0f}}) {
      const Vector2 corner{side.x < 0.0f ? box.min.x : box.max.x,
                           side.y < 0.0f ? box.min.y : box.max.y};
      for (const float clearance : kRouteClearances) {
        const Vector2 at = corner + side * (margin + clearance);
        const Vector3 waypoint{at.x, 0.0f, at.y};
        if (map_.inside(waypoint, margin)) continue;
        waypoints_.push_back(waypoint);
        break;
      }
    }
  }
  const std::size_t n = waypoints_.size();
  legs_.assign(n * n, kNoLeg);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (crosses(map_.boxes(), onWater(waypoints_[i]), onWater(waypoints_[j]), margin_)) continue;
      const float length = glm::length(onWater(waypoints_[j] - waypoints_[i]));
      legs_[i * n + j] = length;
      legs_[j * n + i] = length;
    }
  }
}

bool RouteFinder::clear(Vector3 from, Vector3 to) const {
  return !crosses(map_.boxes(), onWater(from), onWater(to), margin_);
}

std::optional<Vector3> RouteFinder::next(Vector3 from, Vector3 to) const {
  if (clear(from, to)) return to;
  const std::vector<Box>& boxes = map_.boxes();
  // Dijkstra over the waypoints, from the ones `from` sees; the way ends at a waypoint `to` sees.
  const std::size_t n = waypoints_.size();
  constexpr float kFar = std::numeric_limits<float>::max();
  std::vector<float> way(n, kFar);
  std::vector<std::size_t> first(n, n);  // the waypoint each way sets off to
  std::vector<bool> done(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (crosses(boxes, onWater(from), onWater(waypoints_[i]), margin_)) continue;
    way[i] = glm::length(onWater(waypoints_[i] - from));
    first[i] = i;
  }
  float best = kFar;
  std::size_t bestFirst = n;
  for (;;) {
    std::size_t at = n;
    for (std::size_t i = 0; i < n; ++i) {
      if (!done[i] && way[i] < kFar && (at == n || way[i] < way[at])) at = i;
    }
    if (at == n || way[at] >= best) break;
    done[at] = true;
    if (!crosses(boxes, onWater(waypoints_[at]), onWater(to), margin_)) {
      const float total = way[at] + glm::length(onWater(to - waypoints_[at]));
      if (total < best) {
        best = total;
        bestFirst = first[at];
      }
    }
    for (std::size_t j = 0; j < n; ++j) {
      const float leg = legs_[at * n + j];
      if (done[j] || leg < 0.0f || way[at] + leg >= way[j]) continue;
      way[j] = way[at] + leg;
      first[j] = first[at];
    }
  }
  if (bestFirst == n) return std::nullopt;
  return waypoints_[bestFirst];
}

}  // namespace app
