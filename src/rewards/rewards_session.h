// The rewards objects that live for the whole run: the session controller, the wallet login,
// the server time and the database writer, set up from the settings.
#pragma once

#include "platform/engine/game_object.h"
#include "rewards/rewards_settings.h"

namespace rewards {

// A second call makes copies that remove themselves. `settings` must have every address
// resolved.
void buildRewardsSession(const RewardsSettings& settings);

}  // namespace rewards
