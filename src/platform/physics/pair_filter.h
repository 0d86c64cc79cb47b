// Which colliders Bullet pairs up for contacts at all.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace platform::physics_detail {

// Never two parts of one body, never two static colliders; a trigger meets anything with a rigid
// body (or has one itself); two solid colliders meet when at least one is on a dynamic body.
// Bullet asks when a pair first comes near, so a change to these inputs (trigger flag, kinematic
// switch, attachment) must re-add the object.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace platform::physics_detail
