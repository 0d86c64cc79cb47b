// The continue offer's controls, built onto the level's continue page.
#pragma once

#include "platform/engine/game_object.h"

namespace ads {

// Names a script or a test presses.
inline constexpr const char* kWatchVideoButton = "WatchVideoButton";
inline constexpr const char* kNoThanksButton = "NoThanksButton";

// Adds the ring, the watch-video and no-thanks buttons and the page's controller to `page`.
void buildContinueOffer(platform::GameObject& page);

}  // namespace ads
