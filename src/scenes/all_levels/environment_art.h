// The level's sky, sun, fog and sea from its weather, and the rain and snow that fall in it.
#pragma once

#include "platform/engine/game_object.h"
#include "scenes/data/level_data.h"

namespace scenes {

// The sun and sky on new nodes under `geometry`; the moving sea on the `water` node.
void attachEnvironment(const Weather& weather, platform::GameObject& geometry,
                       platform::GameObject& water);

// The falling weather on the scene's "Rain" and "Snow" effects, shown when they are switched on.
void attachWeatherEffects(platform::GameObject& rain, platform::GameObject& snow);

}  // namespace scenes
