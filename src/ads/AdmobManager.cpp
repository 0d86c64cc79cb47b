// Forwarding the facade's requests to the ad wrapper.
#include "ads/AdmobManager.h"

#include "ads/AdController.h"
#include "ads/HomeScreen.h"
#include "platform/core/log.h"

namespace ads {

void AdmobManager::Awake() {
  instance = this;
}

void AdmobManager::Start() {
  if (!AdController::instance) Log::warning("ads: the facade started with no ad controller");
  isInterstitialLoading = true;
  isRewardLoading = true;
}

void AdmobManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdmobManager::ShowInterstitial() {
  if (HomeScreen::instance) HomeScreen::instance->ShowInterstitial();
}

void AdmobManager::ShowRewardedVideo() {
  if (HomeScreen::instance) HomeScreen::instance->ShowRewardedAd();
}

void AdmobManager::ShowBanner() {
  if (HomeScreen::instance) HomeScreen::instance->ShowBanner();
}

void AdmobManager::showMediumBanner() {
  if (HomeScreen::instance) HomeScreen::instance->ShowBanner();
}

}  // namespace ads
