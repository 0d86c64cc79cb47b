// Collects ray hits on colliders, by layer mask and trigger choice.
#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/physics.h"

namespace platform::physics_detail {

struct ColliderEntry;

// Keeps the nearest hit, or every hit; finish() hands them over nearest first, one per collider.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const RaycastQuery& query, bool nearestOnly, const btVector3& from,
               const btVector3& to, float length, std::vector<RaycastHit>& hits);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override;
  void finish();

 private:
  bool accepts(const ColliderEntry& entry) const;

  const RaycastQuery& query_;
  bool nearestOnly_;
  btVector3 from_, to_;
  float length_;
  std::vector<RaycastHit>& hits_;
  RaycastHit nearest_;
};

}  // namespace platform::physics_detail
