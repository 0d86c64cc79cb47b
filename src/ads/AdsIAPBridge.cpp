// The ads' static entry points.
#include "ads/AdsIAPBridge.h"

#include "ads/AdmobManager.h"

namespace ads {

void AdsIAPBridge::ShowInterestitial() {
  if (AdmobManager::instance) AdmobManager::instance->ShowInterstitial();
}

void AdsIAPBridge::ShowRewardVideo() {
  if (AdmobManager::instance) AdmobManager::instance->ShowRewardedVideo();
}

void AdsIAPBridge::ShowBanner() {
  if (AdmobManager::instance) AdmobManager::instance->ShowBanner();
}

void AdsIAPBridge::ShowMediumBanner() {
  if (AdmobManager::instance) AdmobManager::instance->showMediumBanner();
}

void AdsIAPBridge::CallBackVideoWatched() {
  if (videoReward_) videoReward_();
}

}  // namespace ads
