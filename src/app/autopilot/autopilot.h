// The built-in driver: plays a level through the gear lever, the steering buttons and the
// tutorial tap, reading the scene as a player sees it.
#pragma once

#include <optional>
#include <vector>

#include "app/autopilot/autopilot_goal.h"
#include "app/autopilot/border_map.h"
#include "app/autopilot/heading_control.h"
#include "app/autopilot/traffic_watch.h"
#include "platform/engine/math.h"
#include "platform/engine/object_ref.h"

namespace platform {
class GameObject;
class Slider;
}  // namespace platform

namespace app {

class Autopilot {
 public:
  Autopilot(AutopilotGoal goal, int level) : goal_(goal), level_(level) {}

  // Looks at the scene and sets the controls for the coming frame; `simSeconds` is the time
  // that frame starts at.
  void beforeFrame(double simSeconds);

 private:
  enum class Phase { ToPickup, Boarding, Rings, ToDrop, Drift, Ram, Docked };

  // Where to steer and which lever position to hold.
  struct Command {
    platform::Vector3 target{0.0f};
    int gear = 2;
  };

  Phase afterBoarding() const;
  Command dockAt(const platform::GameObject& area, platform::Vector3 at, float speed) const;
  Command toDrop(const platform::GameObject& area, platform::Vector3 at, platform::Vector3 forward,
                 float speed);
  Command byRoute(const RouteFinder& routes, platform::Vector3 to, platform::Vector3 at,
                  platform::Vector3 forward, float speed) const;
  const RouteFinder& routesToDrop();
  std::optional<Command> throughNextRing(platform::Vector3 at, platform::Vector3 forward,
                                         float speed);
  std::optional<platform::Vector3> lineThrough(platform::Vector3 centre, platform::Vector3 axis,
                                               platform::Vector3 at) const;
  float runOut(platform::Vector3 through, platform::Vector3 axis) const;
  Command ramming(platform::Vector3 at, platform::Vector3 forward, float speed);
  Command giveWay(const Command& command, platform::Vector3 at, platform::Vector3 forward,
                  float speed) const;
  bool worthSteeringRound(platform::Vector3 shipVelocity, platform::Vector3 forward) const;
  SteerSide freeingSide(const Command& command, platform::Vector3 at,
                        platform::Vector3 forward) const;
  void drive(const Command& command, platform::Vector3 at, platform::Vector3 forward,
             float yawRate);
  platform::Slider* lever();
  void setGear(int gear);
  void steer(SteerSide side);
  void tapTutorial();

  AutopilotGoal goal_;
  int level_;
  Phase phase_ = Phase::ToPickup;
  // What the driver reads and works, found once.
  platform::Ref<platform::GameObject> boat_;
  platform::Ref<platform::GameObject> pickup_;
  platform::Ref<platform::GameObject> drop_;
  platform::Ref<platform::GameObject> controls_;
  platform::Ref<platform::GameObject> leftButton_;
  platform::Ref<platform::GameObject> rightButton_;
  platform::Ref<platform::Slider> lever_;
  std::vector<platform::Ref<platform::GameObject>> rings_;  // in the order they are taken
  TrafficWatch traffic_;
  BorderMap borders_;
  RouteFinder routes_;                     // round the shallows
  std::optional<RouteFinder> dropRoutes_;  // dropping early, round the rings and lanes as well
  double lastSeconds_ = 0.0;
  std::optional<platform::Vector3> lastAt_;  // the boat's place in the last frame
  float speed_ = 0.0f;                       // units a second along the bow
  float lastHeading_ = 0.0f;
  platform::Ref<platform::GameObject> ringAhead_;
  float ringSide_ = 1.0f;                    // along the ring's forward, or against it
  SteerSide freeingSide_ = SteerSide::None;  // the turn held while the throttle is locked
  double clearingUntil_ = -1.0;              // running clear of a border until then
  SteerSide held_ = SteerSide::None;
  bool reportedWin_ = false;
  float topSpeed_ = 0.0f;
  float halfLength_ = 0.0f;
  float borderMargin_ = 0.0f;   // from the boat's centre line to the shallows, kept clear
  float trafficMargin_ = 0.0f;  // from the boat's centre line to another hull, kept clear
};

}  // namespace app
