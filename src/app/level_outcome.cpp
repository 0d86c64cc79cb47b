// The outcome and the fail reason from the level's flags.
#include "app/level_outcome.h"

namespace app {

Outcome outcomeOf(const LevelFlags& flags) {
  if (flags.completePageShown || (flags.levelComplete && !flags.levelFailed)) return Outcome::Won;
  if (flags.levelFailed) return Outcome::Failed;
  return Outcome::Running;
}

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won:
      return "won";
    case Outcome::Failed:
      return "failed";
    case Outcome::Running:
      break;
  }
  return "running";
}

std::optional<std::string> failReason(bool hit, bool timedOut, bool allStars) {
  if (hit && !timedOut) return "Do not hit ships and other objects!";
  if (!hit && timedOut) return "Sorry! Time-Out";
  if (!hit && !timedOut && !allStars) return "You did not collect all the stars!";
  return std::nullopt;
}

}  // namespace app
