// Command-line names of the driver's goals.
#include "app/autopilot/autopilot_goal.h"

namespace app {

std::optional<AutopilotGoal> autopilotGoalNamed(std::string_view name) {
  if (name == "win") return AutopilotGoal::Win;
  if (name == "pickup") return AutopilotGoal::Pickup;
  if (name == "ram") return AutopilotGoal::Ram;
  if (name == "drop-early") return AutopilotGoal::DropEarly;
  return std::nullopt;
}

}  // namespace app
