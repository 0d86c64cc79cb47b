// The JSON summary of a run, printed on stdout at exit, and the clock kept from its win.
#pragma once

#include <nlohmann/json.hpp>

#include "app/run_stats.h"

namespace app {

nlohmann::json buildRunReport(const RunStats& stats);

// The clock left at the win, reported as "clock_at_win": the leaving sequence resets the clock
// afterwards. `watchForWin` runs after every frame and keeps the clock of the first frame that
// finds the level won; `forgetWin` clears it for a new run.
void watchForWin();
void forgetWin();

}  // namespace app
