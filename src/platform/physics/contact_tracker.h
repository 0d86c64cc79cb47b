// Touching pairs of colliders, step by step, turned into enter and exit events.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/physics/contact_event.h"
#include "platform/physics/world_entries.h"

namespace platform::physics_detail {

// A pair starts touching when its closest contact point is within the enter distance (shapes
// overlap for triggers, within 1 cm for solids). A trigger pair keeps touching while Bullet keeps
// a contact point for it, until the shapes are apart (by up to 2 cm). A collision pair keeps
// touching until the colliders' bounding boxes are more than 2 cm apart, so a resting or
// scraping contact that Bullet drops and finds again does not start again.
class ContactTracker {
 public:
  static constexpr float kTriggerEnterDistance = 0.0f;
  static constexpr float kCollisionEnterDistance = 0.01f;
  static constexpr float kCollisionStayGap = 0.02f;

  // Whether two colliders' bounding boxes, grown by a gap, still overlap.
  using NearTest = std::function<bool(const ColliderEntry&, const ColliderEntry&, float gap)>;

  void beginStep() { samples_.clear(); }
  // One contact point of this step; `normal` points from b towards a.
  void add(const ColliderEntry& a, const ColliderEntry& b, float distance, Vector3 point,
           Vector3 normal);
  // Appends this step's exits, then trigger enters, then collision enters, each sorted by the
  // colliders' object ids.
  void finishStep(std::vector<ContactEvent>& events, const NearTest& near);
  // Drops every pair of a collider that leaves the world; trigger pairs append their exit.
  void forget(std::uint64_t serial, std::vector<ContactEvent>& exits);

 private:
  struct Key {
    std::uint64_t objectA, serialA, objectB, serialB;
    bool trigger;
    auto operator<=>(const Key&) const = default;
  };
  struct Sample {
    Key key;
    const ColliderEntry* a;
    const ColliderEntry* b;
    float distance;
    Vector3 point;
    Vector3 normal;
  };
  struct Pair {
    Key key;
    const ColliderEntry* first;  // registered as long as the pair is kept
    const ColliderEntry* second;
    ContactSide a, b;
  };

  static ContactSide sideOf(const ColliderEntry& entry);

  std::vector<Sample> samples_;
  std::vector<Pair> touching_;  // sorted by key
  std::vector<Pair> next_;
  std::vector<ContactEvent> exits_, triggerEnters_, collisionEnters_;
};

}  // namespace platform::physics_detail
