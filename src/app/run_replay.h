// Replaying a recorded level run headless, from a fresh in-memory state.
#pragma once

#include <optional>

#include "level/replay/run_record.h"

namespace app {

// The replay's own record of the run when it won the level within the recorded frames; nothing
// when it did not. The level scenes must be registered.
std::optional<level::RunRecord> replayRun(const level::RunRecord& record);

}  // namespace app
