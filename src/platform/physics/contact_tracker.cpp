// Diffing this step's touching pairs against the last step's.
#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics_detail {

// Turns the raw contact points of a step into enter and exit events. Points gathered by add are
// sorted by pair key, and finishStep walks them alongside touching_, which the last step left in
// the same order, so one pass tells new, lasting and lost pairs apart. Both lists hold plain
// pointers to collider entries, so forget has to run before an entry is removed.
ContactSide ContactTracker::sideOf(const ColliderEntry& entry) {
  GameObject& object = entry.collider->gameObject();
  GameObject* bodyObject = entry.body ? &entry.body->rigidbody->gameObject() : nullptr;
  return {Ref<GameObject>(object), Ref<GameObject>(bodyObject == &object ? nullptr : bodyObject),
          entry.serial};
}

// Puts the lower (object id, serial) first, so a pair gets the same key whichever way round it is
// reported. With a = (7, 2) and b = (3, 5), b becomes first and the normal is negated to keep
// pointing from second to first.
void ContactTracker::add(const ColliderEntry& a, const ColliderEntry& b, float distance,
                         Vector3 point, Vector3 normal) {
  const bool trigger = a.trigger || b.trigger;
  const bool ordered = std::pair(a.objectId, a.serial) < std::pair(b.objectId, b.serial);
  const ColliderEntry& first = ordered ? a : b;
  const ColliderEntry& second = ordered ? b : a;
  samples_.push_back({{first.objectId, first.serial, second.objectId, second.serial, trigger},
                      &first,
                      &second,
                      distance,
                      point,
                      ordered ? normal : -normal});
}

void ContactTracker::finishStep(std::vector<ContactEvent>& events, const NearTest& near) {
  // The distance tie-break puts a pair's closest point first, so that point alone decides and
  // describes an enter.
  std::sort(samples_.begin(), samples_.end(), [](const Sample& x, const Sample& y) {
    return x.key != y.key ? x.key < y.key : x.distance < y.distance;
  });
  next_.clear();
  exits_.clear();
  triggerEnters_.clear();
  collisionEnters_.clear();
  // A pair without contact points this step.
  auto untouched = [&](Pair& pair) {
    if (pair.key.trigger) {
      exits_.push_back({ContactKind::TriggerExit, std::move(pair.a), std::move(pair.b), {}, {}});
    } else if (near(*pair.first, *pair.second, kCollisionStayGap)) {
      next_.push_back(std::move(pair));
    }
  };
  auto previous = touching_.begin();
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    const Sample& closest = samples_[i];
    while (i + 1 < samples_.size() && samples_[i + 1].key == closest.key) ++i;
    // Pairs with a smaller key got no sample; handling them now keeps next_ sorted.
    for (; previous != touching_.end() && previous->key < closest.key; ++previous) {
      untouched(*previous);
    }
    if (previous != touching_.end() && previous->key == closest.key) {
      next_.push_back(std::move(*previous++));
      continue;
    }
    const float enterDistance =
        closest.key.trigger ? kTriggerEnterDistance : kCollisionEnterDistance;
    // Only pairs not yet touching get here: solids at 0.015 do not enter, yet a pair already
    // touching at that distance was kept above.
    if (closest.distance > enterDistance) continue;
    Pair& pair = next_.emplace_back(
        Pair{closest.key, closest.a, closest.b, sideOf(*closest.a), sideOf(*closest.b)});
    auto& enters = closest.key.trigger ? triggerEnters_ : collisionEnters_;
    enters.push_back({closest.key.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter,
                      pair.a, pair.b, closest.point, closest.normal});
  }
  for (; previous != touching_.end(); ++previous) untouched(*previous);
  std::swap(touching_, next_);
  samples_.clear();
  for (auto* group : {&exits_, &triggerEnters_, &collisionEnters_}) {
    for (auto& event : *group) events.push_back(std::move(event));
  }
}

void ContactTracker::forget(std::uint64_t serial, std::vector<ContactEvent>& exits) {
  // Erasing keeps the order of the rest, which the next merge relies on.
  std::erase_if(touching_, [&](Pair& pair) {
    if (pair.key.serialA != serial && pair.key.serialB != serial) return false;
    if (pair.key.trigger) {
      exits.push_back({ContactKind::TriggerExit, std::move(pair.a), std::move(pair.b), {}, {}});
    }
    return true;
  });
}

}  // namespace platform::physics_detail
