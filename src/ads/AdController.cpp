// The ad controller's buttons, each forwarding to the ads' entry points.
#include "ads/AdController.h"

#include "ads/AdsIAPBridge.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace ads {

void AdController::Awake() {
  instance = this;
  platform::GameObject::dontDestroyOnLoad(gameObject());
}

void AdController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdController::ShowBanner() {
  AdsIAPBridge::ShowBanner();
}
void AdController::HideBanner() {
  AdsIAPBridge::HideBanner();
}
void AdController::ShowMediumBanner() {
  AdsIAPBridge::ShowMediumBanner();
}
void AdController::HideMediumBanner() {
  AdsIAPBridge::HideMediumBanner();
}
void AdController::ShowInterstitial() {
  AdsIAPBridge::ShowInterestitial();
}
void AdController::ShowRewardedVideo() {
  AdsIAPBridge::ShowRewardVideo();
}
void AdController::CallBackVideoWatched() {
  Log::info("Video Watched Successfully");
}

}  // namespace ads
