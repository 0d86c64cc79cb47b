// An AI ship's route: one smooth run through its waypoints, banking its model, looping or leaving.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

namespace level {

class waypointscript : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> wayPoints;  // the route, in order
  float Patrolspeed = 1.0f;  // seconds for one run of the whole route
  float delayTime = 0.0f;    // before the first run; 0 for every repeat
  bool isLoop = false;
  int Maxloopcount = 0;  // repeats after which a looping ship leaves
  int loopcount = 0;
  int CurrentWaypoint = 0;                          // the waypoint the ship is heading for
  platform::Ref<platform::GameObject> Child;        // the model, banked about its local z axis
  platform::Ref<platform::GameObject> radarSphere;  // shown once the ship sets off; optional

  waypointscript();

  void Start() override;
  void LateUpdate() override;

  void PlaneMove();
  void Finished();
  void ShowRadar(float wait);

 private:
  void bankTo(float degrees);
  void leave();
};

}  // namespace level
