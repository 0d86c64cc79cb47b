// Ray hits filtered by layer and trigger choice, mapped back to colliders.
#include "platform/physics/ray_collector.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/world_entries.h"

namespace platform::physics_detail {

// Receives Bullet's ray callbacks and turns them into RaycastHit records. needsCollision rules out
// whole objects, then addSingleResult maps a reported hit to its collider and filters again.
// finish has to be called after the cast, since the nearest hit reaches the output list only
// there. The query and the list are held by reference and must outlive the collector.
RayCollector::RayCollector(const RaycastQuery& query, bool nearestOnly, const btVector3& from,
                           const btVector3& to, float length, std::vector<RaycastHit>& hits)
    : query_(query), nearestOnly_(nearestOnly), from_(from), to_(to), length_(length), hits_(hits) {
  m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* owner = static_cast<const WorldObject*>(object.getUserPointer());
  if (owner->kind == WorldObject::Kind::Collider) {
    return accepts(static_cast<const ColliderEntry&>(*owner));
  }
  // A body's children are checked one by one as they are hit; a body with none the ray could
  // hit is not tested at all.
  const auto& children = static_cast<const BodyEntry&>(*owner).children;
  return std::any_of(children.begin(), children.end(),
                     [this](const ColliderEntry* child) { return accepts(*child); });
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                       bool normalInWorld) {
  // For a compound shape Bullet passes the child's index in m_triangleIndex; without shape info,
  // -1 stands for no child.
  const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  const ColliderEntry* entry = colliderAt(*result.m_collisionObject, child);
  // Returning the fraction unchanged keeps the ray at its current reach, so a filtered collider
  // does not hide what lies behind it.
  if (!entry || !accepts(*entry)) return m_closestHitFraction;
  // While m_collisionObject is null any hit is taken, even one at the very end of the ray with
  // fraction 1.
  if (nearestOnly_ && m_collisionObject && result.m_hitFraction >= m_closestHitFraction) {
    return m_closestHitFraction;
  }
  btVector3 normal = normalInWorld ? result.m_hitNormalLocal
                                   : result.m_collisionObject->getWorldTransform().getBasis() *
                                         result.m_hitNormalLocal;
  if (normal.length2() > 0.0f) normal.normalize();
  // With length_ 20, a hit fraction of 0.25 gives distance 5 and a point a quarter of the way
  // along.
  const RaycastHit hit{fromBullet(from_.lerp(to_, result.m_hitFraction)), fromBullet(normal),
                       result.m_hitFraction * length_, entry->collider,
                       &entry->collider->gameObject()};
  if (nearestOnly_) {
    // Shortening the reach lets Bullet skip farther objects. When all hits are wanted it stays
    // untouched, so those behind are still reported.
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    nearest_ = hit;
  } else {
    hits_.push_back(hit);
  }
  return m_closestHitFraction;
}

void RayCollector::finish() {
  if (nearestOnly_) {
    if (m_collisionObject) hits_.push_back(nearest_);
    return;
  }
  // Sorting first makes a collider's first entry its nearest: A at 2, B at 3, A at 5 ends as A at
  // 2, B at 3.
  std::stable_sort(hits_.begin(), hits_.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  // A mesh reports every triangle it is hit on; keep each collider's nearest hit.
  for (std::size_t i = 0; i < hits_.size(); ++i) {
    const Collider* collider = hits_[i].collider;
    const auto later =
        std::remove_if(hits_.begin() + static_cast<std::ptrdiff_t>(i) + 1, hits_.end(),
                       [&](const RaycastHit& h) { return h.collider == collider; });
    hits_.erase(later, hits_.end());
  }
}

bool RayCollector::accepts(const ColliderEntry& entry) const {
  if (entry.trigger && query_.triggers == TriggerHits::Ignore) return false;
  // An object on layer 3 needs bit value 8 in the mask, so mask 4 refuses it.
  return (query_.layerMask & Physics::layerBit(entry.collider->gameObject().layer())) != 0;
}

}  // namespace platform::physics_detail
