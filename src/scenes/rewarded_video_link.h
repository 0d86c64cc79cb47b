// Connects a menu page's rewarded video to the ad service and the run's ad wrapper.
#pragma once

#include "menus/rewarded_video.h"
#include "platform/engine/component.h"

namespace scenes {

// `video` belongs to `page`; the ad service's events reach it for as long as `page` lives.
void connectRewardedVideo(menus::RewardedVideo& video, const platform::Component& page);

}  // namespace scenes
