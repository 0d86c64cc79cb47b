// The menu pages' rewarded videos on the ad service's rewarded format.
#include "scenes/rewarded_video_link.h"

#include <string>

#include "ads/HomeScreen.h"
#include "ads/MaxSdk.h"
#include "ads/MaxSdkCallbacks.h"
#include "platform/engine/object_ref.h"

namespace scenes {

// Fills the video's function slots with calls to the ad service and relays five of the service's
// rewarded events to the matching events of `video`, dropping their arguments. The slots look up
// the ad wrapper on each call, so it may appear or change after this has run.
void connectRewardedVideo(menus::RewardedVideo& video, const platform::Component& page) {
  // Without a wrapper the unit is an empty string, `isReady` answers false and `show` does
  // nothing.
  video.wrapperUnit = [] {
    return ads::HomeScreen::instance ? ads::HomeScreen::instance->RewardedAdUnitId : std::string();
  };
  video.setSdkKey = [](const std::string& key) { ads::MaxSdk::SetSdkKey(key); };
  video.load = [](const std::string& unit) { ads::MaxSdk::LoadRewardedAd(unit); };
  video.isReady = [] {
    return ads::HomeScreen::instance &&
           ads::MaxSdk::IsRewardedAdReady(ads::HomeScreen::instance->RewardedAdUnitId);
  };
  video.show = [] {
    if (ads::HomeScreen* wrapper = ads::HomeScreen::instance) wrapper->ShowRewardedAd();
  };

  // `video` is held by plain reference and belongs to the page, so `alive` must be tested before
  // `video` is touched: the service's events are shared and can fire after the page is gone.
  const platform::Ref<const platform::Component> alive(&page);
  // The member pointer picks which event to raise; each returned closure carries its own copy of
  // `alive`, so it can outlast `relay`.
  auto relay = [alive, &video](platform::UiEvent<> menus::RewardedVideo::*event) {
    return [alive, &video, event] {
      if (alive) (video.*event).invoke();
    };
  };
  ads::MaxFullScreenEvents& events = ads::MaxSdkCallbacks::Rewarded;
  events.OnAdLoadedEvent.addListener([raise = relay(&menus::RewardedVideo::loaded)](
                                         const std::string&, const ads::MaxAdInfo&) { raise(); });
  events.OnAdLoadFailedEvent.addListener(
      [raise = relay(&menus::RewardedVideo::loadFailed)](const std::string&,
                                                         const ads::MaxErrorInfo&) { raise(); });
  events.OnAdDisplayFailedEvent.addListener(
      [raise = relay(&menus::RewardedVideo::displayFailed)](
          const std::string&, const ads::MaxErrorInfo&, const ads::MaxAdInfo&) { raise(); });
  events.OnAdHiddenEvent.addListener([raise = relay(&menus::RewardedVideo::hidden)](
                                         const std::string&, const ads::MaxAdInfo&) { raise(); });
  events.OnAdReceivedRewardEvent.addListener(
      [raise = relay(&menus::RewardedVideo::rewarded)](const std::string&, const ads::MaxReward&,
                                                       const ads::MaxAdInfo&) { raise(); });
}

}  // namespace scenes
