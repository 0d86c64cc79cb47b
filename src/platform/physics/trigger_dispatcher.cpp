// Choosing the collision algorithm of a trigger pair.
#include "platform/physics/trigger_dispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace platform::physics_detail {

// Gives convex pairs that involve a trigger a collision algorithm without perturbation passes, and
// leaves other pairs to Bullet's dispatcher. The constructor notes the configuration's convex
// creation function, and findAlgorithm() recognizes convex pairs by finding that function in the
// dispatch table. The extra contact points of those passes steady resting bodies, which a trigger
// has no use for, as it does not push back.
TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration),
      solidConvex_(configuration->getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE,
                                                                  CONVEX_HULL_SHAPE_PROXYTYPE)) {
  triggerConvex_.m_numPerturbationIterations = 0;
}

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
  const bool trigger = !body0->getCollisionObject()->hasContactResponse() ||
                       !body1->getCollisionObject()->hasContactResponse();
  // Comparing the table entry instead of listing shape types also covers box and sphere pairs,
  // which Simulation registers with the same function. Pairs handled by another function, such as
  // those with a compound, fall through to Bullet; the children of a compound come back here as
  // pairs of their own.
  if (trigger && queryType == BT_CONTACT_POINT_ALGORITHMS &&
      m_doubleDispatchContactPoints[body0->getCollisionShape()->getShapeType()]
                                   [body1->getCollisionShape()->getShapeType()] == solidConvex_) {
    btCollisionAlgorithmConstructionInfo info;
    info.m_dispatcher1 = this;
    info.m_manifold = sharedManifold;
    return triggerConvex_.CreateCollisionAlgorithm(info, body0, body1);
  }
  return btCollisionDispatcher::findAlgorithm(body0, body1, sharedManifold, queryType);
}

}  // namespace platform::physics_detail
