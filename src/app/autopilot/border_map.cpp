// Border boxes on the water: containment, segment tests and the way round a corner.
#include "app/autopilot/border_map.h"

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

}  // namespace

BorderMap BorderMap::ofScene() {
  std::vector<Box> boxes;
  for (const platform::GameObject* object :
       platform::GameObject::findGameObjectsWithTag("Border")) {
    if (object->isDestroyed() || !object->activeInHierarchy()) continue;
    const auto* collider = object->getComponent<platform::BoxCollider>();
    if (!collider) continue;
    const platform::Transform& t = object->transform();
    const Vector2 centre = onWater(t.transformPoint(collider->center()));
    const Vector3 half = 0.5f * collider->size() * t.lossyScale();
    // A turned box is taken as the upright box round it.
    Vector2 reach{0.0f};
    // Summing the absolute parts of all half sides gives the half extent: half sides of 10 and 2
    // turned 45 degrees on the water reach about 8.5 along both x and z.
    for (int i = 0; i < 3; ++i) {
      Vector3 local{0.0f};
      local[i] = half[i];
      const Vector3 side = t.transformDirection(local);
      reach += Vector2{std::abs(side.x), std::abs(side.z)};
    }
    boxes.push_back({centre - reach, centre + reach});
  }
  return BorderMap(std::move(boxes));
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

}  // namespace app
