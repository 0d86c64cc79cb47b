// One GET of the world-time service ("api/ip" under the configured address).
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/engine/component.h"

namespace rewards {

using WorldTimeDone = std::function<void(std::optional<std::chrono::local_seconds> serverTime)>;

// `done` gets the server time on the server's clock face, or nullopt when the fetch failed
// (logged as "Failed to synchronize time with the server"); it runs only while `owner` lives.
void fetchWorldTime(platform::Component& owner, WorldTimeDone done);

}  // namespace rewards
