// The last level run of the process that was won, kept after its scene is gone.
#pragma once

#include <optional>

#include "level/replay/run_record.h"

namespace app {

// Called after each frame: keeps the open level's run once it is won.
void keepWonRun();
const std::optional<level::RunRecord>& lastWonRun();

}  // namespace app
