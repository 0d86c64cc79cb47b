// The built-in network's ads on screen: the interstitial card, the rewarded video, banner strips.
#pragma once

#include <optional>

#include "platform/engine/game_object.h"

namespace ads {

// Names a script or a test presses on an ad.
inline constexpr const char* kAdCloseButton = "AdCloseButton";

// A full-screen card for one of the game's features, closable after `closableSeconds`.
// Unattended, it closes itself as soon as it may.
platform::GameObject& showInterstitialCard(float closableSeconds, bool unattended);

// A full-screen clip of `seconds` with a countdown; closing it early pays nothing. `answer`
// finishes (true) or closes (false) it on its first frame; unattended it plays to its end.
platform::GameObject& showRewardedVideo(float seconds, bool unattended, std::optional<bool> answer);

// A banner at the bottom centre, or a medium rectangle above it.
platform::GameObject& showAdStrip(bool mediumRectangle);

}  // namespace ads
