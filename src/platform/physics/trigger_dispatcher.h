// Bullet's collision dispatcher, with trigger pairs of convex shapes met by one closest-point test.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

namespace platform::physics_detail {

// Solid pairs get the configuration's algorithms. A pair with a trigger only needs to know whether
// the shapes overlap, so where the general convex test would run it runs without the extra
// perturbed tests that keep several points in a resting solid contact: a trigger fully inside
// another would otherwise solve the costly penetration depth four times a step.
class TriggerDispatcher : public btCollisionDispatcher {
 public:
  explicit TriggerDispatcher(btCollisionConfiguration* configuration);

  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0,
                                      const btCollisionObjectWrapper* body1,
                                      btPersistentManifold* sharedManifold,
                                      ebtDispatcherQueryType queryType) override;

 private:
  btGjkEpaPenetrationDepthSolver depthSolver_;
  btConvexConvexAlgorithm::CreateFunc triggerConvex_{&depthSolver_};
  btCollisionAlgorithmCreateFunc* solidConvex_;
};

}  // namespace platform::physics_detail
