// How the running level stands, as the report tells it: won, failed or running, and why it failed.
#pragma once

#include <optional>
#include <string>

namespace app {

enum class Outcome { Running, Won, Failed };

struct LevelFlags {
  bool levelComplete = false;      // sv_levelComplete
  bool levelFailed = false;        // sv_levelFailed
  bool completePageShown = false;  // the win was paid; a later crash does not undo it
};

Outcome outcomeOf(const LevelFlags& flags);
const char* outcomeName(Outcome outcome);

// The fail page's reason: once the page has been shown, the text it shows; before that, what it
// will write from the crash flag, the clock's time-out flag and the star goal, or nothing when it
// will keep the text it already shows.
std::optional<std::string> failReason(bool hit, bool timedOut, bool allStars);

}  // namespace app
