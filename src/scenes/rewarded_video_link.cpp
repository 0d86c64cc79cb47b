// The menu pages' rewarded videos on the ad service's rewarded format.
#include "scenes/rewarded_video_link.h"

#include <string>

#include "ads/HomeScreen.h"
#include "ads/MaxSdk.h"
#include "ads/MaxSdkCallbacks.h"
#include "platform/engine/object_ref.h"

namespace scenes {

void connectRewardedVideo(menus::RewardedVideo& video, const platform::Component& page) {
  video.wrapperUnit = [] {
    return HomeScreen::instance ? HomeScreen::instance->RewardedAdUnitId : std::string();
  };
  video.setSdkKey = [](const std::string& key) { MaxSdk::SetSdkKey(key); };
  video.load = [](const std::string& unit) { MaxSdk::LoadRewardedAd(unit); };
  video.isReady = [] {
    return HomeScreen::instance &&
           MaxSdk::IsRewardedAdReady(HomeScreen::instance->RewardedAdUnitId);
  };
  video.show = [] {
    if (HomeScreen* wrapper = HomeScreen::instance) wrapper->ShowRewardedAd();
  };

  const platform::Ref<const platform::Component> alive(&page);
  auto relay = [alive, &video](platform::UiEvent<> menus::RewardedVideo::*event) {
    return [alive, &video, event] {
      if (alive) (video.*event).invoke();
    };
  };
  MaxFullScreenEvents& events = MaxSdkCallbacks::Rewarded;
  events.OnAdLoadedEvent.addListener([raise = relay(&menus::RewardedVideo::loaded)](
                                         const std::string&, const MaxAdInfo&) { raise(); });
  events.OnAdLoadFailedEvent.addListener([raise = relay(&menus::RewardedVideo::loadFailed)](
                                             const std::string&, const MaxErrorInfo&) { raise(); });
  events.OnAdDisplayFailedEvent.addListener(
      [raise = relay(&menus::RewardedVideo::displayFailed)](const std::string&, const MaxErrorInfo&,
                                                            const MaxAdInfo&) { raise(); });
  events.OnAdHiddenEvent.addListener([raise = relay(&menus::RewardedVideo::hidden)](
                                         const std::string&, const MaxAdInfo&) { raise(); });
  events.OnAdReceivedRewardEvent.addListener(
      [raise = relay(&menus::RewardedVideo::rewarded)](const std::string&, const MaxReward&,
                                                       const MaxAdInfo&) { raise(); });
}

}  // namespace scenes
