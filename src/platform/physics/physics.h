// Ray casts and gravity of the current physics world.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/math.h"

namespace platform {

class Collider;
class GameObject;

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // of the surface hit, facing the ray
  float distance = 0.0f;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
};

enum class TriggerHits { Collide, Ignore };

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

struct RaycastQuery {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};  // any length above zero
  float maxDistance = std::numeric_limits<float>::infinity();
  std::uint32_t layerMask = kAllLayers;  // bit n selects colliders whose object is on layer n
  TriggerHits triggers = TriggerHits::Collide;
};

// Ray casts see colliders where the last physics step placed them, plus any added since. A ray
// that starts inside a shape does not hit that shape. With no physics world, nothing is hit.
class Physics {
 public:
  static constexpr std::uint32_t layerBit(int layer) { return 1u << layer; }

  static std::optional<RaycastHit> raycast(
      Vector3 origin, Vector3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
      std::uint32_t layerMask = kAllLayers, TriggerHits triggers = TriggerHits::Collide);
  static std::optional<RaycastHit> raycast(const RaycastQuery& query);
  // Every hit along the ray, nearest first, one per collider.
  static std::vector<RaycastHit> raycastAll(
      Vector3 origin, Vector3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
      std::uint32_t layerMask = kAllLayers, TriggerHits triggers = TriggerHits::Collide);
  static std::vector<RaycastHit> raycastAll(const RaycastQuery& query);

  static Vector3 gravity();
  static void setGravity(Vector3 gravity);
};

}  // namespace platform
