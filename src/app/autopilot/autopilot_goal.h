// What the built-in driver plays for, and its command-line names.
#pragma once

#include <optional>
#include <string_view>

namespace app {

enum class AutopilotGoal {
  Win,        // dock, take every ring in order, keep clear of traffic, dock at the drop
  Pickup,     // board, then drift until the clock runs out
  Ram,        // board, then drive into an AI ship
  DropEarly,  // board, then dock at the drop before all the stars
};

std::optional<AutopilotGoal> autopilotGoalNamed(std::string_view name);

}  // namespace app
