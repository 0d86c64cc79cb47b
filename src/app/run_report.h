// The JSON summary of a run, printed on stdout at exit.
#pragma once

#include <nlohmann/json.hpp>

#include "app/run_stats.h"

namespace app {

nlohmann::json buildRunReport(const RunStats& stats);

}  // namespace app
