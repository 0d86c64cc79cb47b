// The run's ad objects: the wrapper, the facade and the controller on one object that outlives
// scenes.
#pragma once

#include "ads/ad_settings.h"
#include "platform/engine/game_object.h"

namespace ads {

// Configures the ad service and creates the ad objects in the current world; the wrapper then
// initialises the ad and analytics SDKs. Call once, before the first scene opens.
platform::GameObject& createAdLayer(const AdSettings& settings);

}  // namespace ads
